#include "Listenblatt.h"

#include "tabelle/Beispielmappe.h"

namespace brivano::belegschaft {

std::string_view listenzeilenLesen(std::string_view inhalt, std::string_view blatt,
                                   const std::function<void(tabelle::Tabellenzeile&&)>& zeile) {
    if (blatt.empty() && tabelle::dateiart(inhalt) == tabelle::Dateiart::paket) {
        try {
            tabelle::zeilenLesen(inhalt, tabelle::eingabenblattname, zeile);
            return tabelle::eingabenblattname;
        } catch (const tabelle::Tabellenfehler& f) {
            // A sheet that is not there is refused before any of its rows is handed over.
            if (f.art() != tabelle::Tabellenfehler::Art::blatt) {
                throw;
            }
        }
    }
    tabelle::zeilenLesen(inhalt, blatt, zeile);
    return blatt;
}

} // namespace brivano::belegschaft
