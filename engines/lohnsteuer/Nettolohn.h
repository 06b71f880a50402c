#pragma once

#include "Abgaben.h"
#include "settings/Steuereinstellungen.h"

#include <cstdint>

namespace brivano {

// The settings of a run, converted from their texts (whole euros where the run takes them).
struct Laufwerte {
    int Steuerklasse;
    int Tabelle;
    double Kindfrei;
    double Kirche;
    double KV_Wert; // 15.5 under statutory insurance, else the private monthly premium
    int Ost;
    double Freibetrag;
    double Einmal;
    double Summe_Einmal;
};

// Throws Rechenfehler, naming the setting, for a setting that is no number or lies outside
// -32768..32767, and for a tax class outside 1..6.
Laufwerte Laufwerte_lesen(const Steuereinstellungen& einstellungen, bool BBGZ_Ost);

// The same with the tax class and the child allowances already converted from the same
// settings, as the allowance engine converts them first: the rest in the same order.
Laufwerte Laufwerte_lesen(const Steuereinstellungen& einstellungen, bool BBGZ_Ost, int Steuerklasse,
                          double Kindfrei);

// One wage-tax run for a whole-euro monthly gross: fills `abgaben` with the monthly deductions
// and returns the net pay. Every setting is converted before anything is written, so a run that
// throws Rechenfehler leaves `abgaben` as the previous run left it.
double Nettolohn(std::int16_t Brutto, const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                 Abgaben& abgaben);

// The same run on settings already converted, for a caller that runs it twice on one set;
// `einstellungen` gives the insurance flags (KV, Pflegezu, Sachsen). Cannot fail on what
// Laufwerte_lesen gives; on hand-made values (a class of 7) it throws before writing anything.
double Nettolohn(std::int16_t Brutto, const Laufwerte& werte,
                 const Steuereinstellungen& einstellungen, Abgaben& abgaben);

} // namespace brivano
