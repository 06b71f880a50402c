#pragma once

#include "engines/lohnsteuer/Abgaben.h"
#include "settings/Steuereinstellungen.h"
#include "zahltext/Rechenfehler.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brivano {

// The texts of the main window's result fields.
struct Ergebnisfelder {
    std::string BME_OUT_2;    // gross for the reduced hours, cut to two decimals
    std::string Pausch_Netto; // hidden working value: KUG_Satz of the full gross, cut
    std::string KUG_OUT;      // the allowance, cut
    std::string VOLL_NETTO;   // net pay for the regular hours
    std::string ETV_NETTO;    // net pay for the reduced hours
    std::string Ueberweisung; // amount paid out
    std::string NETTOVERLUST; // net loss, cut
};

// Everything one calculation reads and leaves behind, as the main window holds it.
struct Rechnung {
    // Inputs: the texts and the option the user set.
    bool Stunden35 = true;        // "35 Stunden" selected, else "40 Stunden"
    std::string Stundenreduktion; // the selected entry of the hours list
    std::string Bruttomonatsentgelt = "0";

    Ergebnisfelder felder;

    // Members that outlive a calculation; the export reads them.
    std::int16_t Reststunden = 35; // hours still worked; set by the hours list, not by BERECHNEN
    std::int16_t Regelarbeitszeit = 35;
    double Arbeitszeitanteil = 0;
    std::int16_t LSt_Brutto = 0;
    double LSt_Netto = 0;
    bool vollstaendig = false; // the latest calculation ran all twelve steps
};

inline constexpr int alleSchritte = 12;

// How far one calculation came: the steps it completed and, after a failure, the failure that
// stopped it, traced to the input at fault (`ursache->eingabe()`).
struct Rechenstand {
    int schritte = 0;
    std::optional<Rechenfehler> ursache;

    bool vollstaendig() const { return schritte == alleSchritte; }
};

// Runs the twelve steps of the calculation on `rechnung`, calling KUG_Satz and Nettolohn twice
// each; Nettolohn fills `abgaben`. At the first failure it stops silently: the result fields
// that the run did not reach are emptied, so no figure of an earlier calculation stands beside
// new ones, and the failure comes back in the Rechenstand for a front end that explains it.
Rechenstand BERECHNEN(Rechnung& rechnung, const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                      Abgaben& abgaben);

} // namespace brivano
