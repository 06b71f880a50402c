#pragma once

#include "Pauschaltafel.h"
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

// The values of the result fields that the series over every hours cut draws: what reading
// their texts back gives, known from writing them. All four stand once a calculation completes.
struct Ergebniswerte {
    double VOLL_NETTO = 0;
    double ETV_NETTO = 0;
    double KUG_OUT = 0;
    double Ueberweisung = 0;
};

// What a calculation passes on its way without showing it, kept for the details. Reset at the
// start of every calculation; only the parts of the steps it completed are filled.
struct Zwischenwerte {
    std::string KUG_Satz_reduziert; // Schritt::kugSatzReduziert: the engine's share, cut
    Lohnsteuerlauf voll;            // Schritt::laufVoll
    Lohnsteuerlauf reduziert;       // Schritt::laufReduziert
    Ergebniswerte werte;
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

// The twelve steps of BERECHNEN, in the order it takes them, each named for what it writes.
enum class Schritt {
    regelarbeitszeit = 1, // Regelarbeitszeit from the option
    arbeitszeitanteil,    // Arbeitszeitanteil from the hours cut
    bruttoReduziert,      // BME_OUT_2, the reduced gross uncut
    pauschNetto,          // Pausch_Netto: KUG_Satz of the full gross, cut
    kugSatzReduziert,     // KUG_Satz of the reduced gross, cut
    kug,                  // KUG_OUT, the allowance uncut
    bruttoKuerzen,        // BME_OUT_2 cut
    kugKuerzen,           // KUG_OUT cut
    laufVoll,             // the wage-tax run on the full gross, VOLL_NETTO
    laufReduziert,        // the wage-tax run on the reduced gross, ETV_NETTO
    ueberweisung,         // Ueberweisung
    nettoverlust,         // NETTOVERLUST
};

inline constexpr int alleSchritte = static_cast<int>(Schritt::nettoverlust);

// How far one calculation came: the steps it completed and, after a failure, the failure that
// stopped it, traced to the input at fault (`ursache->eingabe()`).
struct Rechenstand {
    int schritte = 0;
    std::optional<Rechenfehler> ursache;

    bool vollstaendig() const { return schritte == alleSchritte; }
    bool erreicht(Schritt schritt) const { return schritte >= static_cast<int>(schritt); }
};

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

// What a caller that calculates again and again keeps from one calculation to the next, so that
// the engines are not asked twice for one figure. Every cache holds the very figures the engines
// would compute anew: a calculation with a Rechenvorrat gives, to the last bit, what it gives
// without. Not shared between threads: each keeps its own.
struct Rechenvorrat {
    // The allowance engine's deductions by 20-euro step of the gross and by class, for any
    // sequence of examples (a batch).
    KUG_Steuertafel tafel;
    // The cut texts of the allowance engine's shares, for any sequence of examples.
    Pauschaltafel pauschal;
    // The figures of the full gross, only for a caller that changes nothing but the hours cut
    // from one calculation to the next (the series over all cuts): it sets an empty one, the
    // first calculation that completes fills it, and the following take its figures instead of
    // asking the engines again.
    std::optional<Vollzeitwerte> vollzeit;
};

// Runs the twelve steps of the calculation on `rechnung`, calling KUG_Satz and Nettolohn twice
// each; Nettolohn fills `abgaben`, which afterwards holds the last run (as the export reads
// it), and `rechnung.zwischen` keeps each run apart. At the first failure it stops silently: the
// result fields that the run did not reach are emptied, so no figure of an earlier calculation
// stands beside new ones, and the failure comes back in the Rechenstand for a front end that
// explains it. A caller that calculates many times hands in its `vorrat`.
Rechenstand BERECHNEN(Rechnung& rechnung, const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                      Abgaben& abgaben, Rechenvorrat* vorrat = {});

} // namespace brivano
