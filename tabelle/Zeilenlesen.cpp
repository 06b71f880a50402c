#include "Abschirmung.h"
#include "Tabellenleser.h"
#include "Textzeilen.h"

namespace brivano::tabelle {

void zeilenLesen(std::string_view inhalt, std::string_view blatt,
                 const std::function<void(Tabellenzeile&&)>& zeile) {
    const Dateiart art = dateiart(inhalt);
    if (art != Dateiart::paket && !blatt.empty()) {
        throw Tabellenfehler(Tabellenfehler::Art::blatt,
                             "ist eine Textdatei ohne Tabellenblätter; --blatt gilt nur für "
                             ".xlsx und .ods");
    }
    // The TAB file needs no library; reading it here spares starting the reading program.
    if (art == Dateiart::tab) {
        tabLesen(inhalt, zeile);
    } else {
        abgeschirmtLesen(inhalt, blatt, zeile);
    }
}

} // namespace brivano::tabelle
