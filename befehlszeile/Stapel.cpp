#include "Stapel.h"

#include "Einzelrechnung.h"
#include "Fehler.h"
#include "Stueckarbeit.h"
#include "Tabellenstapel.h"
#include "Zeilenfelder.h"
#include "Zeilenleser.h"
#include "beispiel/Echo.h"
#include "textbasis/Fehlergrund.h"
#include "textbasis/Windows1252.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <ios>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace brivano::befehlszeile {

namespace {

// What the stream buffer's exception says of a failed read.
std::string lesefehler(const std::exception& f) {
    const auto* ios = dynamic_cast<const std::ios_base::failure*>(&f);
    if (ios != nullptr && (ios->code().category() == std::generic_category() ||
                           ios->code().category() == std::system_category())) {
        return fehlergrund(ios->code().value());
    }
    if (ios != nullptr) {
        return "Ein-/Ausgabefehler"; // the library's own words are English
    }
    return echo(f.what());
}

// The inputs of the header's columns, nullptr for those left out; the columns without a name
// go to `ohneName`.
std::vector<const Eingabefeld*> spaltenLesen(std::string_view kopfzeile, std::string_view quelle,
                                             std::span<const Spaltenvorgabe> vorgaben,
                                             std::vector<std::size_t>& ohneName) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (kopfzeile.starts_with(bom)) {
        kopfzeile.remove_prefix(bom.size());
    }
    std::vector<std::string_view> namen(teilen(kopfzeile, {}));
    teilen(kopfzeile, namen);
    const std::vector<std::string> kopf(namen.begin(), namen.end());
    for (std::size_t i = 0; i < kopf.size(); ++i) {
        if (ohneKopf(kopf, i)) {
            ohneName.push_back(i);
        }
    }
    try {
        return kopfDeuten(kopf, vorgaben);
    } catch (const Kopffehler& f) {
        std::string ort = std::string(quelle) + ", Zeile 1";
        if (f.spalte() < kopf.size()) {
            ort += ", Spalte " + std::to_string(f.spalte() + 1);
        }
        throw Aufruffehler(ort + ": " + f.what());
    }
}

// Lines are computed in pieces, on worker threads when there are more threads than one; the
// pieces are written in the order they were read.
constexpr std::size_t bytesJeStueck = 1 << 17;

// A bad line, reported once the line numbers of the pieces before are known.
struct Meldung {
    std::size_t zeile; // counted from the piece's first line, 0 for it
    std::string spalte;
    std::string text;
};

// A piece of the batch: its lines as the reader gives them, and what computing them gives.
struct Stueck {
    std::string zeilen;              // as the input has them, each ended by LF
    std::vector<std::size_t> zuLang; // lines longer than the reader keeps; they stand as empty
    Zeilenblock block;
    std::vector<Meldung> meldungen;
    std::size_t anzahl = 0; // of its lines
    Stapelbilanz bilanz;
};

// What the lines of one batch share.
struct Stapelart {
    std::vector<const Eingabefeld*> spalten; // of every column of the header, nullptr: left out
    std::vector<const Eingabefeld*> felder;  // the inputs of the columns used, in their order
    std::vector<std::size_t> genutzt;        // those columns
    std::vector<std::size_t> ohneName;       // the columns without a name (ohneKopf)
    const Beispieleingabe& basis;
    Zeilenwahl wahl;
    bool ausTabelle;            // the lines come from tabelleAlsStapel, refusal lines among them
    std::size_t nameSpalte = 0; // the column of the name, spalten.size() for none
};

// Computes the lines of pieces; every thread has one of its own. It keeps its own copy of what
// it reads for every line, on cache lines of its own: a worker that read them where the reading
// thread writes its own data beside them would wait for that cache line again and again.
class alignas(64) Zeilenrechner {
public:
    explicit Zeilenrechner(const Stapelart& art)
        : art_(art), zeilen_(art_.basis), felder_(art_.spalten.size() + 16) {}

    void stueckRechnen(Stueck& stueck) {
        stueck.block.leeren();
        stueck.meldungen.clear();
        stueck.bilanz = {};
        std::string_view rest = stueck.zeilen;
        auto zuLang = stueck.zuLang.begin();
        // A list is UTF-8 or not as a whole, nearly always: tested at once, its lines need not be.
        // Else each line is tested as it is split, and only its cells beyond ASCII are read as
        // Windows-1252 (zellenDeuten); a refusal line of a table's batch is read whole.
        const bool utf8 = istUtf8(rest);
        const bool zellenweise = !utf8 && !art_.ausTabelle;
        stueckEnde_ = rest.data() + rest.size();
        std::size_t zeile = 0;
        for (; !rest.empty(); ++zeile) {
            const std::size_t ende = rest.find('\n');
            if (zuLang != stueck.zuLang.end() && *zuLang == zeile) {
                melden(stueck, zeile, "", "länger als 1 MiB, übersprungen");
                ++zuLang;
            } else {
                zeileRechnen(Zeilenleser::deuten(rest.substr(0, ende), zeile_, utf8 || zellenweise),
                             zellenweise, utf8 || zellenweise, zeile, stueck);
            }
            rest.remove_prefix(ende + 1);
        }
        stueck.anzahl = zeile;
    }

private:
    static void melden(Stueck& stueck, std::size_t zeile, std::string_view spalte,
                       std::string text) {
        stueck.meldungen.push_back({zeile, std::string(spalte), std::move(text)});
        ++stueck.bilanz.gescheitert;
    }

    void zeileRechnen(std::string_view zeile, bool zellenweise, bool imStueck, std::size_t nummer,
                      Stueck& stueck);
    std::string_view zellenDeuten(std::string_view zeile, const Hochbytes& hoch,
                                  std::size_t breite);

    const Stapelart art_;
    Zeilenrechnung zeilen_;
    // Room for the fields of a line of the header's width, and for 16 more, so that teilen
    // writes every block's fields without a look at the room for each.
    std::vector<std::string_view> felder_;
    std::vector<std::string_view> genutzt_; // the cells of the columns used
    std::string zeile_;                     // a line that was not UTF-8, read as Windows-1252
    std::string name_;                      // a name that beispielName had to change
    const char* stueckEnde_ = nullptr;      // the end of the lines of the piece computed
};

// The cells of a line whose reading is not yet known, `breite` of them split into felder_, as
// alsUtf8 reads the line: a line that is not UTF-8 is read as Windows-1252, byte by byte, TABs
// staying TABs, so only the cells with bytes beyond ASCII (`hoch`) are converted, into zeile_.
// Returns the name's cell as the line has it where that is also its form in Windows-1252 (the
// records' code page, if they are written in it), else a view without data.
std::string_view Zeilenrechner::zellenDeuten(std::string_view zeile, const Hochbytes& hoch,
                                             std::size_t breite) {
    const std::size_t zellen = std::min(breite, felder_.size());
    const std::size_t nameSpalte = art_.nameSpalte < zellen ? art_.nameSpalte : zellen;
    const std::string_view roh = nameSpalte < zellen ? felder_[nameSpalte] : std::string_view();
    if (hoch.erste == zeile.size()) {
        return roh; // ASCII, which both readings share
    }
    if (utf8Ab(zeile, hoch.erste)) {
        return {}; // UTF-8 as it is; a name beyond ASCII is converted for the records
    }
    if (zeile_.size() < 3 * zeile.size() + 16) {
        zeile_.resize(3 * zeile.size() + 16);
    }
    char* ziel = zeile_.data();
    bool nameUnbelegt = false;
    for (std::size_t i = 0; i < zellen; ++i) {
        const std::string_view zelle = felder_[i];
        const auto anfang = static_cast<std::size_t>(zelle.data() - zeile.data());
        if (anfang > hoch.letzte) {
            break;
        }
        if (anfang + zelle.size() <= hoch.erste) {
            continue;
        }
        bool unbelegt = false;
        char* const ende = utf8Schreiben(zelle, ziel, unbelegt);
        felder_[i] = std::string_view(ziel, static_cast<std::size_t>(ende - ziel));
        ziel = ende;
        nameUnbelegt = nameUnbelegt || (i == nameSpalte && unbelegt);
    }
    return nameUnbelegt ? std::string_view() : roh;
}

// `imStueck`: the line is one of the piece's own, not a converted copy.
void Zeilenrechner::zeileRechnen(std::string_view zeile, bool zellenweise, bool imStueck,
                                 std::size_t nummer, Stueck& stueck) {
    if (zeile.empty()) {
        return;
    }
    const std::vector<const Eingabefeld*>& spalten = art_.spalten;
    if (art_.ausTabelle && zeile.front() == abgelehnteZelle) {
        const std::size_t tab = zeile.find('\t');
        std::size_t spalte = spalten.size();
        std::from_chars(zeile.data() + 1, zeile.data() + tab, spalte);
        melden(stueck, nummer,
               spalte < spalten.size() && spalten[spalte] != nullptr ? spalten[spalte]->name : "",
               std::string(zeile.substr(tab + 1)));
        return;
    }
    Hochbytes hoch;
    std::size_t breite = zellenweise ? teilen(zeile, felder_, hoch) : teilen(zeile, felder_);
    if (breite > felder_.size()) {
        // Wider than the header: refused, but the message counts its fields.
        felder_.resize(breite);
        breite = teilen(zeile, felder_);
    }
    // The name's cell as the line has it, before any conversion.
    const std::string_view nameZelle = art_.nameSpalte < std::min(breite, felder_.size())
                                           ? felder_[art_.nameSpalte]
                                           : std::string_view();
    const std::string_view name1252 =
        zellenweise ? zellenDeuten(zeile, hoch, breite) : std::string_view();
    // A line of the header's width gives the cells of the columns used; one of another width is
    // refused for it, naming the columns as the header does.
    std::span<const Eingabefeld* const> felder = spalten;
    std::span<const std::string_view> zellen(felder_.data(), breite);
    if (breite == spalten.size()) {
        for (const std::size_t i : art_.ohneName) {
            if (!felder_[i].empty()) {
                melden(stueck, nummer, "", zelleOhneKopf(i, spalten.size()));
                return;
            }
        }
    }
    if (breite == spalten.size() && art_.genutzt.size() < spalten.size()) {
        genutzt_.clear();
        for (const std::size_t i : art_.genutzt) {
            genutzt_.push_back(felder_[i]);
        }
        felder = art_.felder;
        zellen = genutzt_;
    }
    const Zeilenausgang ausgang = zeilen_.rechnen(felder, zellen);
    if (!ausgang.ergebnis.vollstaendig) {
        melden(stueck, nummer, ausgang.spalte, ausgang.text);
        return;
    }
    const Beispieleingabe& eingabe = zeilen_.eingabe();
    // A name from a cell of the piece is the cell's text, which holds no TAB and no LF; without a
    // CR it is the name beispielName gives, which is not asked then. A cell as short as names are
    // is tested by two blocks, which the piece's later bytes fill.
    const std::size_t n = nameZelle.size();
    const bool ohneTrennung = imStueck && n > 0 && n <= 32 &&
                              stueckEnde_ - nameZelle.data() >= 32 &&
                              !crIn16(nameZelle.data(), std::min<std::size_t>(n, 16)) &&
                              (n <= 16 || !crIn16(nameZelle.data() + 16, n - 16));
    const std::string& name = ohneTrennung ? eingabe.name : beispielName(eingabe.name, name_);
    // The name's cell as the line has it, where the name is that cell unchanged.
    const bool ausZelle = name1252.data() != nullptr && !name1252.empty() && &name == &eingabe.name;
    zeilenAnhaengen(stueck.block, art_.wahl,
                    Beispiel{name, eingabe.rechnung, eingabe.einstellungen,
                             ausgang.ergebnis.abgaben, ausZelle ? name1252 : std::string_view()});
    eingabenAnhaengen(stueck.block, art_.wahl, eingabe);
    ++stueck.bilanz.gerechnet;
}

// Drops up to `anzahl` lines from the start of a piece, for a batch continued at a later line;
// returns how many it dropped.
std::size_t zeilenWeglassen(Stueck& stueck, std::size_t anzahl) {
    std::size_t weg = 0;
    std::size_t ende = 0;
    while (weg < anzahl && ende < stueck.zeilen.size()) {
        ende = stueck.zeilen.find('\n', ende) + 1;
        ++weg;
    }
    stueck.zeilen.erase(0, ende);
    std::erase_if(stueck.zuLang, [weg](std::size_t zeile) { return zeile < weg; });
    for (std::size_t& zeile : stueck.zuLang) {
        zeile -= weg;
    }
    return weg;
}

// The reports of a piece's bad lines, whose first line is number `nummer`, gathered in
// `puffer` and written in one go: the error output is unbuffered as a rule, and a report
// written piece by piece would cost a system call for each of its parts.
void meldungenSchreiben(const std::vector<Meldung>& meldungen, std::string_view quelle,
                        std::size_t nummer, std::string& puffer, std::ostream& fehler) {
    if (meldungen.empty()) {
        return;
    }
    puffer.clear();
    for (const Meldung& m : meldungen) {
        puffer += meldungsanfang;
        puffer += quelle;
        puffer += ", Zeile ";
        puffer += std::to_string(nummer + m.zeile);
        if (!m.spalte.empty()) {
            puffer += ", Spalte ";
            puffer += m.spalte;
        }
        puffer += ": ";
        puffer += m.text;
        puffer += '\n';
    }
    fehler.write(puffer.data(), static_cast<std::streamsize>(puffer.size()));
}

Stapelbilanz stapelSchreiben(Zeilenleser& leser, const Stapelart& art, std::string_view quelle,
                             std::size_t threads, std::size_t ersteZeile, Zeilenausgabe& ausgabe,
                             std::ostream& fehler) {
    // One thread computes each piece itself as soon as it is read. With more, this thread reads
    // and writes and the others compute, `threads` in all: one more than the cores would take
    // turns with the work. This one computes a waiting piece too instead of waiting for the
    // oldest, so that two threads compute nearly twice as fast as one. A bounded number of
    // pieces is in flight.
    const std::size_t arbeiter = threads > 1 ? threads - 1 : 0;
    // One for each worker, and one for this thread (number `arbeiter`, 0 without workers).
    std::vector<Zeilenrechner> rechner(arbeiter + 1, Zeilenrechner(art));
    Stapelbilanz bilanz;
    std::size_t nummer = ersteZeile;            // of the first line of the piece handed back next
    std::size_t ueberspringen = ersteZeile - 2; // lines before it, read past
    Zeilenblock::Stand umfang;                  // of a piece's records, from the first piece
    std::string meldungen;                      // those of a piece, written at once
    Stueckarbeit<Stueck> arbeit(
        arbeiter, 2 * arbeiter + 2,
        [&](Stueck& stueck, std::size_t arbeiterNummer) {
            rechner[arbeiterNummer].stueckRechnen(stueck);
        },
        [&](Stueck& stueck) {
            if (nummer == ersteZeile) {
                const Zeilenblock::Stand erster = stueck.block.stand();
                umfang = {erster.standard + erster.standard / 4, erster.kug + erster.kug / 4,
                          erster.abgaben + erster.abgaben / 4};
            }
            ausgabe.schreiben(stueck.block, nummer + stueck.anzahl - 1);
            meldungenSchreiben(stueck.meldungen, quelle, nummer, meldungen, fehler);
            nummer += stueck.anzahl;
            bilanz.gerechnet += stueck.bilanz.gerechnet;
            bilanz.gescheitert += stueck.bilanz.gescheitert;
        });
    std::optional<std::string> lesefehlergrund; // the lines before the error are still written
    for (bool weiter = true; weiter;) {
        Stueck& stueck = arbeit.naechstes();
        stueck.zeilen.clear();
        stueck.zuLang.clear();
        // A new piece gets the room of the first one at once, instead of growing into it.
        stueck.zeilen.reserve(bytesJeStueck + bytesJeStueck / 4);
        stueck.block.reservieren(umfang);
        try {
            weiter = leser.zeilenAnhaengen(stueck.zeilen, bytesJeStueck, stueck.zuLang);
        } catch (const std::bad_alloc&) {
            throw; // memory, not the input
        } catch (const std::exception& f) {
            lesefehlergrund = lesefehler(f);
            weiter = false;
        }
        if (ueberspringen > 0) {
            ueberspringen -= zeilenWeglassen(stueck, ueberspringen);
        }
        arbeit.abgeben();
    }
    arbeit.abschliessen();
    ausgabe.abschliessen();
    for (const std::string& hinweis : ausgabe.hinweise()) {
        fehler << meldungsanfang << hinweis << '\n';
    }
    if (lesefehlergrund) {
        // `nummer` is that of the line after the last one read.
        throw EinAusgabefehler(std::string(quelle) + ": Lesefehler nach Zeile " +
                               std::to_string(nummer - 1) + " (" + *lesefehlergrund +
                               "); die Zeilen davor sind gerechnet");
    }
    return bilanz;
}

} // namespace

Stapelbilanz stapelRechnen(std::istream& ein, std::string_view quelle, const Beispieleingabe& basis,
                           const Zeilenwahl& wahl, std::size_t threads, std::size_t abZeile,
                           std::ostream& aus, std::ostream& fehler, bool ausTabelle,
                           std::span<const Spaltenvorgabe> vorgaben) {
    std::string zeile;
    Zeilenleser leser(*ein.rdbuf());
    bool kopfzeile = false;
    try {
        kopfzeile = leser.naechste(zeile);
    } catch (const std::exception& f) {
        throw EinAusgabefehler(std::string(quelle) + ": Lesefehler (" + lesefehler(f) + ")");
    }
    if (!kopfzeile) {
        throw Aufruffehler(std::string(quelle) + ": leer, es fehlt die Kopfzeile mit den Spalten");
    }
    if (leser.zuLang()) {
        throw Aufruffehler(std::string(quelle) + ": Kopfzeile länger als 1 MiB");
    }
    std::vector<std::size_t> ohneName;
    std::vector<const Eingabefeld*> spalten = spaltenLesen(zeile, quelle, vorgaben, ohneName);
    Stapelart art{std::move(spalten), {}, {}, std::move(ohneName), basis, wahl, ausTabelle};
    art.nameSpalte = art.spalten.size();
    for (std::size_t i = 0; i < art.spalten.size(); ++i) {
        if (art.spalten[i] == findeEingabefeld("name")) {
            art.nameSpalte = i;
        }
        if (art.spalten[i] != nullptr) {
            art.felder.push_back(art.spalten[i]);
            art.genutzt.push_back(i);
        }
    }
    // Opened only once the header line is usable: a refused batch leaves the files alone.
    Zeilenausgabe ausgabe(wahl, aus, false);
    const std::size_t ersteZeile = std::max<std::size_t>(abZeile, 2);
    ausgabe.zeilenAb(ersteZeile);
    try {
        return stapelSchreiben(leser, art, quelle, threads, ersteZeile, ausgabe, fehler);
    } catch (const EinAusgabefehler& f) {
        throw EinAusgabefehler(f.what() + ausgabe.verbleib());
    } catch (const std::bad_alloc&) {
        throw EinAusgabefehler("zu wenig Arbeitsspeicher" + ausgabe.verbleib());
    }
}

} // namespace brivano::befehlszeile
