#include "Tabellenstapel.h"

#include "Fehler.h"
#include "tabelle/Tabellenleser.h"

#include <algorithm>

namespace brivano::befehlszeile {

namespace {

void zelleAnhaengen(std::string& ziel, std::string_view zelle) {
    const std::size_t anfang = ziel.size();
    ziel.append(zelle);
    tabelle::steuerzeichenAlsLeerzeichen(ziel, anfang);
}

} // namespace

bool alsTabelleLesen(std::string_view anfang) {
    return tabelle::dateiart(anfang) != tabelle::Dateiart::tab;
}

std::string tabelleAlsStapel(const std::string& pfad, std::string_view blatt,
                             std::string_view quelle) {
    using tabelle::Tabellenfehler;
    std::string stapel;
    try {
        const std::string inhalt = tabelle::dateiLesen(pfad);
        std::size_t zeilen = 0;  // lines written
        std::size_t spalten = 0; // of the header row
        tabelle::zeilenLesen(inhalt, blatt, [&](tabelle::Tabellenzeile&& zeile) {
            // A skipped row stays an empty line, which the batch passes over.
            stapel.append(zeile.nummer - 1 - zeilen, '\n');
            zeilen = zeile.nummer;
            if (zeile.nummer == 1) {
                spalten = zeile.zellen.size();
            }
            for (std::size_t i = 0; i < zeile.zellen.size(); ++i) {
                const std::string grund = tabelle::zellgrund(zeile.zellen[i].art);
                if (!grund.empty()) {
                    stapel += abgelehnteZelle;
                    stapel += std::to_string(i);
                    stapel += '\t';
                    zelleAnhaengen(stapel, grund);
                    stapel += '\n';
                    return;
                }
            }
            // Cells left empty at the end of a row are empty cells of the header's columns.
            zeile.zellen.resize(std::max(zeile.zellen.size(), spalten));
            for (std::size_t i = 0; i < zeile.zellen.size(); ++i) {
                if (i > 0) {
                    stapel += '\t';
                }
                zelleAnhaengen(stapel, zeile.zellen[i].text);
            }
            stapel += '\n';
        });
    } catch (const Tabellenfehler& f) {
        const std::string text = std::string(quelle) + ": " + f.what();
        if (f.art() == Tabellenfehler::Art::lesen) {
            throw EinAusgabefehler(text);
        }
        throw Aufruffehler(text);
    }
    return stapel;
}

} // namespace brivano::befehlszeile
