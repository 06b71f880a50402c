#include "Abschirmung.h"
#include "Leserkern.h"
#include "Tabellenleser.h"

namespace brivano::tabelle {

void zeilenLesen(std::string_view inhalt, std::string_view blatt,
                 const std::function<void(Tabellenzeile&&)>& zeile) {
    const Tabellenart art = tabellenart(inhalt);
    switch (art) {
    case Tabellenart::xlsx:
    case Tabellenart::ods:
        abgeschirmtLesen(inhalt, art, blatt, zeile);
        return;
    case Tabellenart::csv:
    case Tabellenart::tab:
        if (!blatt.empty()) {
            throw Tabellenfehler(Tabellenfehler::Art::blatt,
                                 "ist eine Textdatei ohne Tabellenblätter; --blatt gilt nur für "
                                 ".xlsx und .ods");
        }
        art == Tabellenart::csv ? csvLesen(inhalt, zeile) : tabLesen(inhalt, zeile);
        return;
    }
}

} // namespace brivano::tabelle
