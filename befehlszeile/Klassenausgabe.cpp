/*
 * Writes an already calculated Klassenvergleich as lines of text, the tax classes first and then
 * the couples, with zeile() joining the columns and adding the line end.
 */
#include "Klassenausgabe.h"

#include "export/Beispielsaetze.h"
#include "zahltext/Zahltext.h"

namespace brivano::befehlszeile {

std::string klassenvergleichtext(const Klassenvergleich& v, bool kopf) {
    std::string text;
    if (kopf) {
        // The captions of the main window's fields.
        const std::string rest = zahlZuText(v.Reststunden);
        const std::string regel = zahlZuText(v.Regelarbeitszeit);
        text += zeile({"Steuerklasse", "KUG (Nettobetrag)", "Netto für " + rest + " Stunden",
                       "Überweisungsbetrag", "Netto für " + regel + " Stunden", "Nettoeinbuße"},
                      "\n");
    }
    for (const Klassenzeile& k : v.klassen) {
        const Ergebnisfelder& f = k.felder;
        // A row that could not be calculated has only two columns, its title and the cause, so a
        // reader cannot count on six.
        text += k.vollstaendig ? zeile({k.titel, f.KUG_OUT, f.ETV_NETTO, f.Ueberweisung,
                                        f.VOLL_NETTO, f.NETTOVERLUST},
                                       "\n")
                               : zeile({k.titel, k.abbruch}, "\n");
    }
    // With no couples there is no second header either, even when `kopf` is set.
    if (!v.paare.empty() && kopf) {
        text += zeile({"Steuerklassen", "Überweisungsbetrag", "Netto Ehegatte", "Haushalt"}, "\n");
    }
    for (const Paarzeile& p : v.paare) {
        text += p.vollstaendig ? zeile({p.titel, p.Ueberweisung, p.NettoEhegatte, p.Haushalt}, "\n")
                               : zeile({p.titel, p.abbruch}, "\n");
    }
    return text;
}

} // namespace brivano::befehlszeile
