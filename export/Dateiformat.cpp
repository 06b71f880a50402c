#include "Dateiformat.h"

#include "textbasis/Windows1252.h"

namespace brivano {

namespace {

// Encodes what was appended to `text` from `anfang` on. Most lines are plain ASCII, which
// both encodings write alike.
void kodieren(std::string& text, std::size_t anfang, Dateiformat format) {
    if (format.windows1252 && text.size() > anfang) {
        text.resize(anfang + nachWindows1252(text.data() + anfang, text.size() - anfang));
    }
}

} // namespace

const char* dateiname(Beispieldatei datei) {
    return datei == Beispieldatei::kug ? "KUG.txt" : "ABGABEN.txt";
}

std::string kopfzeile(Beispieldatei datei, Dateiformat format) {
    std::string text =
        zeile(datei == Beispieldatei::kug ? kugKopf() : abgabenKopf(), format.zeilenende());
    kodieren(text, 0, format);
    return text;
}

void utf8DatenzeileAnhaengen(Zeilenpuffer& ziel, Beispieldatei datei, const Beispiel& beispiel,
                             Dateiformat format) {
    if (datei == Beispieldatei::kug) {
        kugZeileAnhaengen(ziel, beispiel, format.zeilenende());
    } else {
        abgabenZeileAnhaengen(ziel, beispiel, format.zeilenende());
    }
}

void kodieren(Zeilenpuffer& ziel, std::size_t anfang, Dateiformat format) {
    if (format.windows1252 && ziel.groesse() > anfang) {
        // In place: the code page's form is never longer, and the ASCII between the names and
        // the amounts' texts stays where it is.
        ziel.kuerzen(anfang + nachWindows1252(ziel.ab(anfang), ziel.groesse() - anfang));
    }
}

void datenzeileAnhaengen(Zeilenpuffer& ziel, Beispieldatei datei, const Beispiel& beispiel,
                         Dateiformat format) {
    const std::size_t anfang = ziel.groesse();
    utf8DatenzeileAnhaengen(ziel, datei, beispiel, format);
    kodieren(ziel, anfang, format);
}

void datenzeileAnhaengen(std::string& ziel, Beispieldatei datei, const Beispiel& beispiel,
                         Dateiformat format) {
    Zeilenpuffer zeile;
    datenzeileAnhaengen(zeile, datei, beispiel, format);
    ziel += zeile.text();
}

} // namespace brivano
