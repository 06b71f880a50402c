#include "Einzelrechnung.h"

#include "Spaltensatz.h"
#include "export/Beispielsaetze.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <utility>
#include <vector>

namespace brivano::befehlszeile {

namespace {

// Caption and value lines, the values aligned two blanks past the longest caption.
void abschnitt(std::string& text, const std::vector<std::pair<std::string, std::string>>& zeilen) {
    std::vector<std::vector<std::string>> spalten;
    for (const auto& [titel, wert] : zeilen) {
        spalten.push_back({titel, wert});
    }
    spaltenSetzen(text, spalten);
}

} // namespace

std::string ergebnistext(const Beispieleingabe& eingabe, const Abgaben& abgaben) {
    const Rechnung& r = eingabe.rechnung;
    const Ergebnisfelder& f = r.felder;
    const std::string rest = zahlZuText(r.Reststunden);
    const std::string regel = zahlZuText(r.Regelarbeitszeit);
    std::string text;
    abschnitt(text, {{"Brutto für " + rest + " Stunden", f.BME_OUT_2},
                     {"KUG (Nettobetrag)", f.KUG_OUT},
                     {"Netto für " + rest + " Stunden", f.ETV_NETTO},
                     {"Netto für " + regel + " Stunden", f.VOLL_NETTO},
                     {"Überweisungsbetrag", f.Ueberweisung},
                     {"Nettoeinbuße", f.NETTOVERLUST}});
    text += "\nAbgaben\n";
    // The deductions as ABGABEN.txt names and writes them; the lines above already show its
    // name, gross and net pay.
    abschnitt(text, abzuege(abgaben));
    return text;
}

} // namespace brivano::befehlszeile
