/*
 * Maps the chosen file and format onto the record writers, so that callers pass neither line end
 * nor field list. Header lines are joined in UTF-8 and converted whole, while data lines are
 * encoded as they enter the buffer.
 */
#include "Dateiformat.h"

#include "textbasis/Windows1252.h"

namespace brivano {

const char* dateiname(Beispieldatei datei) {
    return datei == Beispieldatei::kug ? "KUG.txt" : "ABGABEN.txt";
}

std::string kopfzeile(Beispieldatei datei, Dateiformat format) {
    const std::string text =
        zeile(datei == Beispieldatei::kug ? kugKopf() : abgabenKopf(), format.zeilenende());
    return format.windows1252 ? nachWindows1252(text) : text;
}

void datenzeileAnhaengen(Zeilenpuffer& ziel, Beispieldatei datei, const Beispiel& beispiel,
                         Dateiformat format) {
    if (datei == Beispieldatei::kug) {
        kugZeileAnhaengen(ziel, beispiel, format.zeilenende(), format.windows1252);
    } else {
        abgabenZeileAnhaengen(ziel, beispiel, format.zeilenende(), format.windows1252);
    }
}

void datenzeilenAnhaengen(Zeilenpuffer& kug, Zeilenpuffer& abgaben, const Beispiel& beispiel,
                          Dateiformat format) {
    // Name and gross, with which both lines begin, are written once and copied into the second
    // line.
    beideZeilenAnhaengen(kug, abgaben, beispiel, format.zeilenende(), format.windows1252);
}

void datenzeileAnhaengen(std::string& ziel, Beispieldatei datei, const Beispiel& beispiel,
                         Dateiformat format) {
    // The record writers take a Zeilenpuffer, so a string gets its line through a temporary one.
    Zeilenpuffer zeile;
    datenzeileAnhaengen(zeile, datei, beispiel, format);
    ziel += zeile.text();
}

} // namespace brivano
