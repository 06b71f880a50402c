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

// Converts the settings a run reads from their texts, in the order of the record's fields.
// Throws Rechenfehler, naming the setting, for a setting that is no number or lies outside
// -32768..32767, and for a tax class outside 1..6.
Laufwerte laufwerteLesen(const Steuereinstellungen& einstellungen, bool BBGZ_Ost);

// One wage-tax run for a whole-euro monthly gross on the settings converted by laufwerteLesen
// (converted once, a caller can run it on many grosses); `einstellungen` gives the insurance
// flags (KV, Pflegezu, Sachsen). Fills `abgaben` with the monthly deductions and returns the net
// pay. Cannot fail on what laufwerteLesen gives; on hand-made values (a class of 7) it throws
// Rechenfehler before writing anything, so `abgaben` stays as the previous run left it.
double Nettolohn(std::int16_t Brutto, const Laufwerte& werte,
                 const Steuereinstellungen& einstellungen, Abgaben& abgaben);

} // namespace brivano
