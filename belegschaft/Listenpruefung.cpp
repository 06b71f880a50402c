/*
 * Two checks turn away files that cannot be a list of employees, one on the raw bytes before
 * reading and one on the header row after it. Each returns a German reason for the message, or an
 * empty string when it finds nothing against the file.
 */
#include "Listenpruefung.h"

#include "belegschaft/Belegschaft.h"
#include "tabelle/Tabellenleser.h"
#include "zahltext/Zahltext.h"

#include <algorithm>

namespace brivano::belegschaft {

std::string keinText(std::string_view inhalt) {
    if (inhalt.empty()) {
        return "die Datei ist leer";
    }
    if (tabelle::dateiart(inhalt) == tabelle::Dateiart::paket) {
        return {};
    }
    // Text of any encoding the reader takes has no NUL and few control characters; the first
    // block tells.
    const std::string_view anfang = inhalt.substr(0, 64 * 1024);
    // The cast matters: where char is signed, the UTF-8 bytes of an umlaut are negative and would
    // count as below 0x20.
    const auto steuerzeichen = std::count_if(anfang.begin(), anfang.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b == 0 || (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f');
    });
    if (steuerzeichen > 0) {
        return "sie enthält Zeichen, die in keinem Text stehen (etwa ein Bild oder ein Programm)";
    }
    return {};
}

std::string keineKopfzeile(const std::vector<std::string>& kopf) {
    const Spaltenzuordnung spalten = spaltenZuordnen(kopf);
    if (std::any_of(spalten.begin(), spalten.end(), [](const auto* f) { return f != nullptr; })) {
        return {};
    }
    // No column is known here, so names are only counted: blank cells are skipped, one figure
    // refuses the row at once, and a text textZuZahl throws on counts as a name.
    std::size_t namen = 0;
    for (const std::string& zelle : kopf) {
        if (zelle.find_first_not_of(" \t") == std::string::npos) {
            continue;
        }
        try {
            textZuZahl(zelle);
            return "ihre erste Zeile enthält Zahlen, wo die Namen der Spalten stehen";
        } catch (const Rechenfehler&) {
            ++namen;
        }
    }
    if (namen < 2) {
        // Most often a title stands above the header.
        return "ihre erste Zeile nennt keine Spalten; die Namen der Spalten müssen in der ersten "
               "Zeile stehen, ohne Titel darüber";
    }
    return {};
}

} // namespace brivano::belegschaft
