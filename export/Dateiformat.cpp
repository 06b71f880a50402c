#include "Dateiformat.h"

#include "textbasis/Windows1252.h"

namespace brivano {

namespace {

// Encodes what was appended to `text` from `anfang` on. Most lines are plain ASCII, which
// both encodings write alike.
void kodieren(std::string& text, std::size_t anfang, Dateiformat format) {
    const std::string_view neu = std::string_view(text).substr(anfang);
    if (!format.windows1252 || nurAscii(neu)) {
        return;
    }
    std::string kodiert = nachWindows1252(neu);
    text.resize(anfang);
    text += kodiert;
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
    const std::string_view neu = ziel.text().substr(anfang);
    if (format.windows1252 && !nurAscii(neu)) {
        const std::string kodiert = nachWindows1252(neu);
        ziel.kuerzen(anfang);
        ziel.anhaengen(kodiert);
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
