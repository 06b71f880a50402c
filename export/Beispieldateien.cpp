/*
 * Builds header and row of one example as a single UTF-8 text per file, then converts it to
 * Windows-1252 in one pass.
 */
#include "Beispieldateien.h"

namespace brivano {

namespace {

constexpr std::string_view zeilenende = "\r\n";

std::string zeilen(bool mitKopf, const std::vector<std::string>& kopf,
                   const std::vector<std::string>& daten) {
    // Without a header the text starts empty, so no blank line precedes the row.
    std::string text = mitKopf ? zeile(kopf, zeilenende) : std::string();
    text += zeile(daten, zeilenende);
    return nachWindows1252(text);
}

} // namespace

Beispielanhang beispielAnhang(const Beispiel& beispiel, bool kugVorhanden) {
    return {zeilen(!kugVorhanden, kugKopf(), kugDaten(beispiel)),
            zeilen(!kugVorhanden, abgabenKopf(), abgabenDaten(beispiel))};
}

} // namespace brivano
