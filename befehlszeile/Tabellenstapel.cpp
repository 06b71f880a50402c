#include "Tabellenstapel.h"

#include "Fehler.h"
#include "belegschaft/Listenblatt.h"
#include "belegschaft/Listenpruefung.h"
#include "belegschaft/Summenzeile.h"
#include "belegschaft/Zellregeln.h"
#include "tabelle/Tabellenleser.h"

#include <algorithm>

namespace brivano::befehlszeile {

namespace {

void zelleAnhaengen(std::string& ziel, std::string_view zelle) {
    const std::size_t anfang = ziel.size();
    ziel.append(zelle);
    // Only from `anfang` on: the TABs and line ends appended earlier separate cells and rows and
    // must stay.
    tabelle::steuerzeichenAlsLeerzeichen(ziel, anfang);
}

// The rows of sheet `blatt` of `inhalt` as the lines of a batch, see tabelleAlsStapel.
std::string stapelzeilen(std::string_view inhalt, std::string_view blatt,
                         std::span<const Spaltenvorgabe> vorgaben, Tabellenfund* fund) {
    std::string stapel;
    std::size_t zeilen = 0;                  // lines written
    std::vector<std::string> kopf;           // the header row's texts
    std::vector<const Eingabefeld*> spalten; // its columns' inputs
    belegschaft::Summenspalten summen;
    std::size_t letzteAb = 0;                    // where the line of the row written last starts
    bool letzteSumme = false;                    // that row is a totals row
    std::vector<belegschaft::Zelleingabe> texte; // of a row, kept for the next one's storage
    const auto ablehnen = [&](std::size_t spalte, std::string_view grund) {
        stapel += abgelehnteZelle;
        stapel += std::to_string(spalte);
        stapel += '\t';
        zelleAnhaengen(stapel, grund);
        stapel += '\n';
    };
    const std::string_view gelesen =
        belegschaft::listenzeilenLesen(inhalt, blatt, [&](tabelle::Tabellenzeile&& zeile) {
            // A skipped row stays an empty line, which the batch passes over.
            stapel.append(zeile.nummer - 1 - zeilen, '\n');
            zeilen = zeile.nummer;
            letzteAb = stapel.size();
            if (zeile.nummer == 1) {
                for (tabelle::Zelle& zelle : zeile.zellen) {
                    kopf.push_back(std::move(zelle.text));
                }
                spalten.assign(kopf.size(), nullptr);
                try {
                    spalten = kopfDeuten(kopf, vorgaben);
                    summen = belegschaft::summenspalten(spalten);
                } catch (const Kopffehler&) {
                    // the batch refuses the header itself, with its message
                }
                for (std::size_t i = 0; i < kopf.size(); ++i) {
                    stapel += i > 0 ? "\t" : "";
                    zelleAnhaengen(stapel, kopf[i]);
                }
                stapel += '\n';
                return;
            }
            const auto& z = zeile.zellen;
            letzteSumme = belegschaft::istSummenzeile(summen, z);
            if (z.size() > spalten.size()) {
                // The reader leaves out the empty cells at a row's end: the last one is not empty.
                ablehnen(z.size() - 1, zelleOhneKopf(z.size() - 1, kopf.size()));
                return;
            }
            texte.clear();
            for (std::size_t i = 0; i < z.size(); ++i) {
                if (z[i].art != tabelle::Zellart::leer && ohneKopf(kopf, i)) {
                    ablehnen(i, zelleOhneKopf(i, kopf.size()));
                    return;
                }
                texte.push_back(belegschaft::zelleingabe(z[i], spalten[i]));
                if (!texte.back().grund.empty()) {
                    ablehnen(i, texte.back().grund);
                    return;
                }
            }
            // Cells left empty at the end of a row are empty cells of the header's columns.
            texte.resize(spalten.size());
            for (std::size_t i = 0; i < texte.size(); ++i) {
                stapel += i > 0 ? "\t" : "";
                zelleAnhaengen(stapel, texte[i].text);
            }
            stapel += '\n';
        });
    if (fund != nullptr) {
        fund->blatt = gelesen;
    }
    if (zeilen > 1 && letzteSumme) {
        stapel.resize(letzteAb);
        if (fund != nullptr) {
            fund->summenzeile = zeilen;
        }
    }
    return stapel;
}

} // namespace

bool alsTabelleLesen(std::string_view anfang) {
    return tabelle::dateiart(anfang) != tabelle::Dateiart::tab;
}

void keinTextAbweisen(std::string_view anfang, std::string_view quelle) {
    if (anfang.empty()) {
        return;
    }
    if (const std::string grund = belegschaft::keinText(anfang); !grund.empty()) {
        throw EinAusgabefehler(std::string(quelle) + ": ist keine Tabelle: " + grund);
    }
}

std::string tabelleAlsStapel(const std::string& pfad, std::string_view blatt,
                             std::string_view quelle, std::span<const Spaltenvorgabe> vorgaben,
                             Tabellenfund* fund) {
    using tabelle::Tabellenfehler;
    try {
        const std::string inhalt = tabelle::dateiLesen(pfad);
        return stapelzeilen(inhalt, blatt, vorgaben, fund);
    } catch (const Tabellenfehler& f) {
        const std::string text = std::string(quelle) + ": " + f.what();
        // A file that is no spreadsheet that can be read is input that cannot be read, not a
        // wrong call; only a sheet that --blatt names and the file does not have is the call's.
        if (f.art() == Tabellenfehler::Art::blatt) {
            throw Aufruffehler(text);
        }
        throw EinAusgabefehler(text);
    }
}

} // namespace brivano::befehlszeile
