#pragma once

#include "engines/kug/KUG_Satz.h"
#include "engines/lohnsteuer/Abgaben.h"
#include "engines/lohnsteuer/Nettolohn.h"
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

// One wage-tax run of a calculation: the whole-euro gross it was given, its net pay and the
// deductions it left.
struct Lohnsteuerlauf {
    std::int16_t Brutto = 0;
    double Netto = 0;
    Abgaben abgaben;
};

// What a calculation passes on its way without showing it, kept for the details. Reset at the
// start of every calculation; only the parts of the steps it completed are filled.
struct Zwischenwerte {
    std::string KUG_Satz_reduziert; // step 5: the allowance engine's share of the reduced gross
    Lohnsteuerlauf voll;            // step 9
    Lohnsteuerlauf reduziert;       // step 10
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

    // Both wage-tax runs, for the details; the export reads the record handed to BERECHNEN,
    // which holds the last run.
    Zwischenwerte zwischen;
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
// each; Nettolohn fills `abgaben`, which afterwards holds the last run (as the export reads
// it), and `rechnung.zwischen` keeps each run apart. At the first failure it stops silently: the
// result fields that the run did not reach are emptied, so no figure of an earlier calculation
// stands beside new ones, and the failure comes back in the Rechenstand for a front end that
// explains it.
Rechenstand BERECHNEN(Rechnung& rechnung, const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                      Abgaben& abgaben);

// What the steps on the full gross give: the same for every hours cut of one gross text, one
// choice of regular hours, one set of settings and one ceiling.
struct Vollzeitwerte {
    bool gefuellt = false;
    KUG_Merkmale merkmale{};
    Laufwerte laufwerte{};
    std::string Pausch_Netto;
    Lohnsteuerlauf voll;
    std::string VOLL_NETTO;
};

// The same calculation for a caller that runs it for many hours cuts and keeps every other
// input fixed (the series over all cuts): handed an empty `vollzeit`, a calculation that
// completes fills it; handed a filled one, it takes those figures instead of asking the
// engines again for the full gross. The results are those of the calculation above.
Rechenstand BERECHNEN(Rechnung& rechnung, const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                      Abgaben& abgaben, Vollzeitwerte& vollzeit);

// The same calculation for a caller that runs it for many examples (a batch): the allowance
// engine takes its deductions from `tafel` and fills it. The results are those of the first.
Rechenstand BERECHNEN(Rechnung& rechnung, const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                      Abgaben& abgaben, KUG_Steuertafel& tafel);

} // namespace brivano
