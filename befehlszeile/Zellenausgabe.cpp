#include "Zellenausgabe.h"

#include "Fehler.h"
#include "Tabellenstapel.h"
#include "tabelle/Tabellenleser.h"
#include "tabelle/Zeilenbau.h"

namespace brivano::befehlszeile {

int zellenZeigen(const std::string& pfad, std::string_view blatt, const std::string& name,
                 std::ostream& aus, std::ostream& fehler) {
    using tabelle::Tabellenfehler;
    try {
        const std::string inhalt = tabelle::dateiLesen(pfad);
        keinTextAbweisen(inhalt, name);
        // The sheet's name for a message, learnt only when one is needed.
        std::string blattname(blatt);
        const auto ort = [&](std::size_t zeile, std::size_t spalte) {
            if (blattname.empty() && tabelle::dateiart(inhalt) == tabelle::Dateiart::paket) {
                blattname = tabelle::blattnamen(inhalt).at(0);
            }
            return blattname.empty() ? "Zeile " + std::to_string(zeile) + ", Spalte " +
                                           tabelle::spaltenname(spalte)
                                     : tabelle::zellort(blattname, zeile, spalte);
        };
        std::size_t geschrieben = 0; // lines
        std::string zeile;
        tabelle::zeilenLesen(inhalt, blatt, [&](tabelle::Tabellenzeile&& z) {
            zeile.assign(z.nummer - 1 - geschrieben, '\n');
            geschrieben = z.nummer;
            // A TAB line keeps its empty fields at the end; a sheet's row has none.
            while (!z.zellen.empty() && z.zellen.back().art == tabelle::Zellart::leer) {
                z.zellen.pop_back();
            }
            for (std::size_t i = 0; i < z.zellen.size(); ++i) {
                if (i > 0) {
                    zeile += '\t';
                }
                const std::size_t anfang = zeile.size();
                zeile += z.zellen[i].text;
                tabelle::steuerzeichenAlsLeerzeichen(zeile, anfang);
                if (z.zellen[i].art == tabelle::Zellart::ohneErgebnis) {
                    fehler << meldungsanfang << name << ": " << ort(z.nummer, i) << ": "
                           << tabelle::zellgrund(tabelle::Zellart::ohneErgebnis) << '\n';
                }
            }
            zeile += '\n';
            aus << zeile;
        });
    } catch (const Tabellenfehler& f) {
        if (f.art() == Tabellenfehler::Art::blatt) {
            throw Aufruffehler(name + ": " + f.what());
        }
        throw EinAusgabefehler(name + ": " + f.what());
    }
    return ausgangOk;
}

} // namespace brivano::befehlszeile
