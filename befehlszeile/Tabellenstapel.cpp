#include "Tabellenstapel.h"

#include "Fehler.h"
#include "beispiel/Summenzeile.h"
#include "tabelle/Tabellenleser.h"

#include <algorithm>

namespace brivano::befehlszeile {

namespace {

void zelleAnhaengen(std::string& ziel, std::string_view zelle) {
    const std::size_t anfang = ziel.size();
    ziel.append(zelle);
    tabelle::steuerzeichenAlsLeerzeichen(ziel, anfang);
}

// The rows of sheet `blatt` of `inhalt` as the lines of a batch, see tabelleAlsStapel.
std::string stapelzeilen(std::string_view inhalt, std::string_view blatt,
                         std::span<const Spaltenvorgabe> vorgaben,
                         std::optional<std::size_t>* summenzeile) {
    std::string stapel;
    std::size_t zeilen = 0;  // lines written
    std::size_t spalten = 0; // of the header row
    Summenspalten summen;
    std::vector<std::string> letzte; // the cells of the row written last
    std::size_t letzteAb = 0;        // where its line starts
    tabelle::zeilenLesen(inhalt, blatt, [&](tabelle::Tabellenzeile&& zeile) {
        // A skipped row stays an empty line, which the batch passes over.
        stapel.append(zeile.nummer - 1 - zeilen, '\n');
        zeilen = zeile.nummer;
        letzteAb = stapel.size();
        if (zeile.nummer == 1) {
            spalten = zeile.zellen.size();
            try {
                summen = summenspalten(kopfDeuten(zeile.zellen, vorgaben));
            } catch (const Kopffehler&) {
                // the batch refuses the header itself, with its message
            }
        }
        if (zeile.nummer > 1 && !zeile.fehler && zeile.zellen.size() > spalten) {
            // The reader leaves out the empty cells at a row's end: the last one is not empty.
            zeile.fehler = tabelle::Zellfehler{zeile.zellen.size() - 1,
                                               zelleRechtsDesKopfs(zeile.zellen.size() - 1)};
        }
        if (zeile.fehler) {
            stapel += abgelehnteZelle;
            stapel += std::to_string(zeile.fehler->spalte);
            stapel += '\t';
            zelleAnhaengen(stapel, zeile.fehler->grund);
            stapel += '\n';
        } else {
            // Cells left empty at the end of a row are empty cells of the header's columns.
            zeile.zellen.resize(std::max(zeile.zellen.size(), spalten));
            for (std::size_t i = 0; i < zeile.zellen.size(); ++i) {
                if (i > 0) {
                    stapel += '\t';
                }
                zelleAnhaengen(stapel, zeile.zellen[i]);
            }
            stapel += '\n';
        }
        std::swap(letzte, zeile.zellen);
    });
    if (zeilen > 1 && istSummenzeile(summen, letzte, false)) {
        stapel.resize(letzteAb);
        if (summenzeile != nullptr) {
            *summenzeile = zeilen;
        }
    }
    return stapel;
}

} // namespace

bool alsTabelleLesen(std::string_view anfang) {
    return tabelle::dateiart(anfang) != tabelle::Dateiart::tab;
}

std::string tabelleAlsStapel(const std::string& pfad, std::string_view blatt,
                             std::string_view quelle, std::span<const Spaltenvorgabe> vorgaben,
                             std::optional<std::size_t>* summenzeile) {
    using tabelle::Tabellenfehler;
    try {
        const std::string inhalt = tabelle::dateiLesen(pfad);
        // The program's own workbooks carry the examples' inputs on a sheet of their own.
        if (blatt.empty() && tabelle::dateiart(inhalt) == tabelle::Dateiart::paket) {
            try {
                return stapelzeilen(inhalt, eingabenblatt, vorgaben, summenzeile);
            } catch (const Tabellenfehler& f) {
                if (f.art() != Tabellenfehler::Art::blatt) {
                    throw;
                }
            }
        }
        return stapelzeilen(inhalt, blatt, vorgaben, summenzeile);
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
