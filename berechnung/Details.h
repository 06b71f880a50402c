#pragma once

#include "Berechnung.h"
#include "settings/Steuereinstellungen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brivano {

// One line of the deductions table: its caption, then the figure of the run for the regular
// hours, of the run for the hours still worked and their difference (the first less the second,
// to the cent), as number texts. A figure that the calculation did not reach is empty.
struct Abgabenzeile {
    std::string titel;
    std::string voll;
    std::string reduziert;
    std::string differenz;
    bool summe = false; // "Summe der Abgaben" and "Netto", which the others add up to
};

// One line of the allowance: a caption and its value as text; empty when not reached.
struct Leistungszeile {
    std::string titel;
    std::string wert;
};

// One hours cut of the series: the calculation with the same gross, hours and settings and
// this cut, with the fields as the window would show them and the values of those a chart draws.
struct Verlaufspunkt {
    std::int16_t Stundenreduktion = 0;
    std::int16_t Reststunden = 0;
    bool vollstaendig = false;
    Ergebnisfelder felder;
    Ergebniswerte werte;
};

// What the calculation did with the money: both wage-tax runs side by side, the allowance step
// by step, and the series over every hours cut. Every front end only presents it.
struct Details {
    bool vollstaendig = false;         // the calculation ran all its steps
    std::string abbruch;               // otherwise the one line that names the input at fault
    std::int16_t Regelarbeitszeit = 0; // N, the hours of the first run
    std::int16_t Stundenreduktion = 0; // the cut of the calculation
    std::int16_t Reststunden = 0;      // M = N less the cut, the hours of the second run
    // "Brutto für N Stunden", "Brutto für M Stunden", "Differenz"
    std::vector<std::string> spalten;
    // Brutto, [Einmalzahlung,] the seven deductions, Summe der Abgaben, Netto
    std::vector<Abgabenzeile> abgaben;
    // Leistungssatz with the rule that chose it, the allowance engine's share of both grosses
    // as the window cuts them, and the allowance as their difference
    std::vector<Leistungszeile> leistung;
    std::vector<Verlaufspunkt> verlauf; // cuts 0 … N, in this order
};

// The details of a calculation that BERECHNEN has just run on `rechnung`, as far as `stand`
// says it came, with the settings and the ceiling it ran on. The series is computed anew for
// every cut from 0 to the regular hours; each point equals a calculation with that cut.
Details detailsErmitteln(const Rechnung& rechnung, const Rechenstand& stand,
                         const Steuereinstellungen& einstellungen, bool BBGZ_Ost);

// The series alone: one calculation per hours cut 0 … the regular hours, for the gross, the
// regular hours and the settings of `rechnung`.
std::vector<Verlaufspunkt>
verlaufErmitteln(const Rechnung& rechnung, const Steuereinstellungen& einstellungen, bool BBGZ_Ost);

} // namespace brivano
