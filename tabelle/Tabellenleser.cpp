#include "Tabellenleser.h"

#include "Textzeilen.h"
#include "export/Anhangfehlertext.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>

namespace brivano::tabelle {

Dateiart dateiart(std::string_view inhalt) {
    if (inhalt.starts_with("PK\x03\x04")) {
        return Dateiart::paket;
    }
    const std::string_view kopf = ersteZeile(inhalt);
    if (kopf.find('\t') == std::string_view::npos &&
        kopf.find_first_of(";,") != std::string_view::npos) {
        return Dateiart::csv;
    }
    return Dateiart::tab;
}

std::string zellgrund(Zellart art) {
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

void steuerzeichenAlsLeerzeichen(std::string& text, std::size_t ab) {
    std::replace_if(
        text.begin() + static_cast<std::ptrdiff_t>(ab), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, ' ');
}

std::string dateiLesen(const std::string& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei) {
        throw Tabellenfehler(Tabellenfehler::Art::lesen,
                             "lässt sich nicht lesen (" + fehlergrund(errno) + ")");
    }
    std::string inhalt((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
    if (datei.bad()) {
        throw Tabellenfehler(Tabellenfehler::Art::lesen, "Lesefehler");
    }
    return inhalt;
}

} // namespace brivano::tabelle
