/*
 * Holds the steps around the reading of a table: fetching a file's bytes, telling from them which
 * reader fits, and wording why a cell's kind is refused. dateiLesen comes first and dateiart
 * judges what it returned; neither looks at the file's name ending. Control characters in cell
 * text are turned into blanks here too.
 */
#include "Tabellenleser.h"

#include "Textzeilen.h"
#include "textbasis/Fehlergrund.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace brivano::tabelle {

Dateiart dateiart(std::string_view inhalt) {
    // A compound file (an .xls, or an .xlsx saved with a password) is a workbook too, if one
    // that is refused with its reason rather than read as lines of text.
    if (inhalt.starts_with("PK\x03\x04") || inhalt.starts_with(verbunddatei)) {
        return Dateiart::paket;
    }
    const std::string_view kopf = ersteZeile(inhalt);
    // A TAB in the first line wins over the other separators: "a;b" is CSV, "a\tb,c" is not. A
    // line with none of them, or an empty file, falls to the TAB form.
    if (kopf.find('\t') == std::string_view::npos &&
        kopf.find_first_of(";,") != std::string_view::npos) {
        return Dateiart::csv;
    }
    return Dateiart::tab;
}

std::string zellgrund(Zellart art) {
    // Without a default case, so that the compiler can point out a kind added later; the return
    // below is only for a value outside the enumeration.
    switch (art) {
    case Zellart::leer:
    case Zellart::zahl:
    case Zellart::text:
        return {};
    case Zellart::wahrheit:
        return "ist ein Wahrheitswert (WAHR/FALSCH); erwartet wird eine Zahl oder ein Text";
    case Zellart::datum:
        return "ist ein Datum; erwartet wird eine Zahl oder ein Text (die Zelle als Zahl oder "
               "Text formatieren)";
    case Zellart::fehlerwert:
        return "ist ein Fehlerwert; erwartet wird eine Zahl oder ein Text";
    case Zellart::ohneErgebnis:
        return "Formel ohne gespeichertes Ergebnis: die Datei einmal in einem Tabellenprogramm "
               "öffnen und speichern";
    }
    return {};
}

// `ab` must not lie past the end of `text`. The length stays the same, each control character
// giving one blank.
void steuerzeichenAlsLeerzeichen(std::string& text, std::size_t ab) {
    std::replace_if(
        text.begin() + static_cast<std::ptrdiff_t>(ab), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, ' ');
}

std::string dateiLesen(const std::string& pfad) {
    // Opened without waiting, so that a named pipe without a writer does not block the open.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        throw Tabellenfehler(Tabellenfehler::Art::lesen,
                             "lässt sich nicht lesen (" + fehlergrund(errno) + ")");
    }
    const auto schliessen = [fd] { ::close(fd); };
    struct stat angaben {};
    // Asks the open descriptor, not the path, so that the file checked is the one read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &angaben) != 0) {
        // Saved first, since close may overwrite errno.
        const int fehler = errno;
        schliessen();
        throw Tabellenfehler(Tabellenfehler::Art::lesen,
                             "lässt sich nicht lesen (" + fehlergrund(fehler) + ")");
    }
    if (!S_ISREG(angaben.st_mode)) {
        schliessen();
        const char* art = S_ISDIR(angaben.st_mode)    ? "ein Verzeichnis"
                          : S_ISFIFO(angaben.st_mode) ? "eine benannte Pipe"
                          : S_ISSOCK(angaben.st_mode) ? "ein Socket"
                                                      : "ein Gerät";
        throw Tabellenfehler(Tabellenfehler::Art::lesen,
                             std::string("lässt sich nicht lesen (ist ") + art +
                                 ", keine gewöhnliche Datei)");
    }
    std::string inhalt;
    // Only a hint that spares regrowth; the loop reads until the end, whatever the size was when
    // asked.
    inhalt.reserve(static_cast<std::size_t>(angaben.st_size));
    char puffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        // A signal interrupted the call before any byte came; it is simply repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int fehler = errno;
            schliessen();
            throw Tabellenfehler(Tabellenfehler::Art::lesen,
                                 "lässt sich nicht lesen (" + fehlergrund(fehler) + ")");
        }
        if (n == 0) {
            break;
        }
        inhalt.append(puffer, static_cast<std::size_t>(n));
    }
    schliessen();
    return inhalt;
}

} // namespace brivano::tabelle
