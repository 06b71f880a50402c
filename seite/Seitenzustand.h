#pragma once

#include "berechnung/Berechnung.h"
#include "engines/lohnsteuer/Abgaben.h"
#include "settings/Steuereinstellungen.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brivano::seite {

// The main window and the settings dialog of the web page as one state: the inputs, the
// settings record, the ceiling choice and what the latest calculation left. Every handler
// runs the window's rule for its control (the hours list, 35/40 hours, East/West, the
// dialog's lists, check boxes and amount check) and recalculates as the window does; the page
// only shows what it holds.
class Seitenzustand {
public:
    // The window's load: tax class 3, hours cut 0, no child allowance, no church tax, 35 hours,
    // West. The window's first calculation stops there, before the child allowances are
    // chosen; the page calculates once more with the settings complete, so that it opens with
    // the figures of its start values.
    Seitenzustand();

    // The gross field: every change recalculates.
    void brutto(std::string_view text);
    // A selection in the hours list ("0" to the regular hours): hours still worked, captions,
    // recalculation.
    void stundenreduktion(std::string_view eintrag);
    // "35 Stunden" or "40 Stunden": the hours list anew with "0" selected, so a recalculation.
    void regelarbeitszeit(std::int16_t stunden);
    // "Ost = 4550€" or "West = 5400€"; West switches the Saxony rule off.
    void grenze(bool ost);
    // Text typed into the amount-paid-out field: kept until the next calculation.
    void ueberweisung(std::string_view text);
    // One control of the settings, by the input name of the command line ("steuerklasse",
    // "kinderfreibetrag", "kirchensteuer", "lohnsteuertabelle", "kv", "kv-beitrag",
    // "freibetrag", "einmalzahlung", "bisherige-einmalzahlungen", "pflegezu", "sachsen"); lists
    // take their entry's text, check boxes and the table "0" or "1". Amounts go through the
    // dialog's amount check. The page shows the settings beside the results, so every change
    // recalculates at once. Returns false for a name it does not know.
    bool einstellung(std::string_view name, std::string_view wert);

    // The calculation as "Beispiel speichern" reads it, the amount paid out as its field holds
    // it.
    const Rechnung& rechnung() const { return rechnung_; }
    const Steuereinstellungen& einstellungen() const { return einstellungen_; }
    const Abgaben& abgaben() const { return abgaben_; }
    const Rechenstand& stand() const { return stand_; }
    bool ost() const { return ost_; }
    // The captions of the result labels: "Brutto für M Stunden", "Netto für M Stunden" and
    // "Netto für N Stunden".
    std::string bruttoRestTitel() const;
    std::string nettoRestTitel() const;
    std::string nettoVollTitel() const;
    // The derived states of the dialog: the premium field takes input only without statutory
    // insurance, the age only without child allowances.
    bool kvBeitragAktiv() const { return !einstellungen_.KV; }
    bool pflegezuAktiv() const { return pflegezuAktiv_; }

    void BERECHNEN();

private:
    void stundenlisteWaehlen(std::string_view eintrag);

    Rechnung rechnung_;
    Steuereinstellungen einstellungen_;
    Abgaben abgaben_;
    Rechenstand stand_;
    bool ost_ = false;
    bool pflegezuAktiv_ = true;
    std::int16_t vollTitelStunden_ = 35; // Label10 keeps the regular hours of the last switch
};

} // namespace brivano::seite
