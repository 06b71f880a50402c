// CSV as RFC 4180 has it: fields split by ";" (or "," when the header line has no ";"), a field
// in double quotes may hold the separator, line ends and doubled quotes. Each line is UTF-8, or
// Windows-1252 when it is not UTF-8; a byte order mark is dropped.
#include "Mappenleser.h"
#include "Textzeilen.h"

namespace brivano::tabelle {

namespace {

[[noreturn]] void csvFehler(std::size_t zeile, const char* grund) {
    throw Tabellenfehler(Tabellenfehler::Art::format, "Zeile " + std::to_string(zeile) +
                                                          ": lässt sich nicht als CSV lesen (" +
                                                          grund + ")");
}

} // namespace

void csvLesen(std::string_view inhalt, const std::function<void(Tabellenzeile&&)>& zeile) {
    const std::string text = alsUtf8(inhalt);
    const char trenner = ersteZeile(text).find(';') != std::string_view::npos ? ';' : ',';
    Tabellenzeile z{1, {}};
    std::string feld;
    const auto zeileAbgeben = [&] {
        while (!z.zellen.empty() && z.zellen.back().art == Zellart::leer) {
            z.zellen.pop_back();
        }
        const std::size_t naechste = z.nummer + 1;
        if (!z.zellen.empty()) {
            zeile(std::move(z));
        }
        z = Tabellenzeile{naechste, {}};
    };
    std::size_t i = 0;
    while (i < text.size()) {
        feld.clear();
        if (text[i] == '"') {
            for (++i;; ++i) {
                if (i >= text.size()) {
                    csvFehler(z.nummer, "ein Anführungszeichen wird nicht geschlossen");
                }
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        feld += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                feld += text[i];
            }
            if (i < text.size() && text[i] != trenner && text[i] != '\n') {
                csvFehler(z.nummer, "nach einem Feld in Anführungszeichen fehlt der Trenner");
            }
        } else {
            const std::size_t anfang = i;
            while (i < text.size() && text[i] != trenner && text[i] != '\n') {
                ++i;
            }
            feld.assign(text, anfang, i - anfang);
        }
        z.zellen.push_back(textzelle(feld));
        if (i < text.size() && text[i] == trenner) {
            ++i;
            continue;
        }
        ++i; // the line end
        zeileAbgeben();
    }
    zeileAbgeben();
}

} // namespace brivano::tabelle
