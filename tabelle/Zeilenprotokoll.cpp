/*
 * Turns a sheet's rows into one byte stream and back, so that one process can read a workbook and
 * another use its rows. The writer gathers rows in a buffer, writes it out in blocks and closes
 * with a mark for how the reading ended. The receiver takes the collected bytes apart in the same
 * order, hands each row on once it is complete, and returns or throws by the closing mark. Writer
 * and receiver have to change together, as the stream carries no field names or version.
 */
#include "Zeilenprotokoll.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

namespace brivano::tabelle {

namespace {

void zahlSchreiben(std::string& ziel, std::uint64_t zahl) {
    ziel.append(reinterpret_cast<const char*>(&zahl), sizeof zahl);
}

void textSchreiben(std::string& ziel, std::string_view text) {
    zahlSchreiben(ziel, text.size());
    ziel.append(text);
}

// write() may take only part of the data, so the rest is offered again; an interruption by a
// signal (EINTR) is no failure. A result of 0 counts as one, or the loop might not end.
bool allesSchreiben(int fd, std::string_view daten) {
    while (!daten.empty()) {
        const ssize_t n = ::write(fd, daten.data(), daten.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        daten.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string abgebrochen() {
    return "lässt sich nicht als Tabelle lesen (die Bibliothek liborcus brach beim Lesen ab)";
}

// Takes what was written apart, piece by piece.
class Leser {
public:
    explicit Leser(std::string_view daten) : rest_(daten) {}

    char zeichen() {
        pruefen(1);
        const char c = rest_.front();
        rest_.remove_prefix(1);
        return c;
    }
    std::uint64_t zahl() {
        pruefen(sizeof(std::uint64_t));
        std::uint64_t wert = 0;
        std::memcpy(&wert, rest_.data(), sizeof wert);
        rest_.remove_prefix(sizeof wert);
        return wert;
    }
    std::string text() {
        const std::uint64_t laenge = zahl();
        pruefen(laenge);
        std::string t(rest_.substr(0, laenge));
        rest_.remove_prefix(laenge);
        return t;
    }

private:
    // Runs before each piece is taken, since front() or memcpy past the end would be undefined; a
    // stream that is cut off thus ends in a Tabellenfehler.
    void pruefen(std::uint64_t laenge) const {
        if (rest_.size() < laenge) {
            throw Tabellenfehler(Tabellenfehler::Art::format, abgebrochen());
        }
    }

    std::string_view rest_;
};

} // namespace

bool zeilenSchreiben(int fd, const std::function<void(const Zeilenziel&)>& lesen) {
    std::string puffer;
    bool geschrieben = true;
    const auto abgeben = [&](bool alles) {
        // Writing out from 64 KiB on keeps the buffer from growing with the sheet. After a failed
        // write `geschrieben` stays false and later blocks are dropped, while `lesen` still runs
        // on.
        if (alles || puffer.size() >= (1u << 16)) {
            geschrieben = geschrieben && allesSchreiben(fd, puffer);
            puffer.clear();
        }
    };
    try {
        lesen([&](Tabellenzeile&& zeile) {
            puffer += 'Z';
            zahlSchreiben(puffer, zeile.nummer);
            zahlSchreiben(puffer, zeile.zellen.size());
            for (const Zelle& zelle : zeile.zellen) {
                // A cell takes 18 bytes besides its text: kind 1, length 8, value 8, flags 1. With
                // the text "2500,5" that makes 24.
                puffer += static_cast<char>(zelle.art);
                textSchreiben(puffer, zelle.text);
                std::uint64_t wert = 0;
                std::memcpy(&wert, &zelle.wert, sizeof wert);
                zahlSchreiben(puffer, wert);
                puffer += static_cast<char>((zelle.prozent ? 1 : 0) | (zelle.summe ? 2 : 0));
            }
            abgeben(false);
        });
        puffer += 'E';
    } catch (const Tabellenfehler& f) {
        puffer += 'F';
        zahlSchreiben(puffer, static_cast<std::uint64_t>(f.art()));
        textSchreiben(puffer, f.what());
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise take it and report
        // a bad format instead of a lack of memory.
        puffer += 'A';
    } catch (const std::exception&) {
        puffer += 'F';
        zahlSchreiben(puffer, static_cast<std::uint64_t>(Tabellenfehler::Art::format));
        textSchreiben(puffer, std::string("lässt sich nicht als Tabelle lesen (") +
                                  unerwarteterAufbau + ")");
    }
    abgeben(true);
    return geschrieben;
}

void zeilenEmpfangen(std::string_view daten, const Zeilenziel& ziel) {
    Leser leser(daten);
    for (;;) {
        const char art = leser.zeichen();
        if (art == 'E') {
            return;
        }
        if (art == 'A') {
            throw std::bad_alloc();
        }
        if (art == 'F') {
            // The kind is read in a statement of its own: it stands before the text in the stream,
            // and the order in which a call's arguments are evaluated is not fixed.
            const auto fehlerart = static_cast<Tabellenfehler::Art>(leser.zahl());
            throw Tabellenfehler(fehlerart, leser.text());
        }
        if (art != 'Z') {
            throw Tabellenfehler(Tabellenfehler::Art::format, abgebrochen());
        }
        Tabellenzeile zeile;
        zeile.nummer = leser.zahl();
        zeile.zellen.resize(leser.zahl());
        for (Zelle& zelle : zeile.zellen) {
            const auto zellart = static_cast<unsigned char>(leser.zeichen());
            if (zellart > static_cast<unsigned char>(Zellart::ohneErgebnis)) {
                throw Tabellenfehler(Tabellenfehler::Art::format, abgebrochen());
            }
            zelle.art = static_cast<Zellart>(zellart);
            zelle.text = leser.text();
            const std::uint64_t wert = leser.zahl();
            std::memcpy(&zelle.wert, &wert, sizeof wert);
            const char merkmale = leser.zeichen();
            zelle.prozent = (merkmale & 1) != 0;
            zelle.summe = (merkmale & 2) != 0;
        }
        ziel(std::move(zeile));
    }
}

std::string allesLesen(int fd) {
    std::string daten;
    char puffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A failed read() returns what came so far, just like the end of the data; in a stream of
        // rows the missing closing mark then tells zeilenEmpfangen that it broke off.
        if (n <= 0) {
            return daten;
        }
        daten.append(puffer, static_cast<std::size_t>(n));
    }
}

} // namespace brivano::tabelle
