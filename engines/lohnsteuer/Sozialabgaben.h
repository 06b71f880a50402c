#pragma once

#include "settings/Steuereinstellungen.h"
#include "zahltext/Rundung.h"

namespace brivano {

// Annual employee contributions, unrounded, in the order the engine's table keeps them.
struct Beitraege {
    double Rentenversicherung = 0;
    double Krankenversicherung = 0;
    double Pflegeversicherung = 0;
    double Arbeitslosenversicherung = 0;
};

// Pension, health, nursing-care and unemployment contributions of one annual gross under the
// 2009 rates and ceilings. KV_Wert is 15.5 under statutory insurance, else the private monthly
// premium; KV, Pflegezu and Sachsen come from the settings. Inline: every wage-tax pass takes it.
inline Beitraege Sozialabgaben(double Jahresbrutto, int Ost, double KV_Wert, int /*Steuerklasse*/,
                               double Kindfrei, double Zeitraumfaktor,
                               const Steuereinstellungen& einstellungen) {
    double Privatbeitrag = 0;
    double satzKV = 0;
    if (einstellungen.KV) {
        satzKV = KV_Wert / 100;
    } else {
        Privatbeitrag = KV_Wert;
    }
    const auto kleiner = [](double a, double b) { return a < b ? a : b; };
    double BasisKV = kleiner(44100, Jahresbrutto);
    const double BasisRV = kleiner(Ost == 1 ? 54600 : 64800, Jahresbrutto);

    // The rates are percentages turned into fractions at run time; the last bits depend on it.
    const double satzRV = 19.9 / 100;
    const double satzAV = 2.8 / 100;
    const double satzPV = einstellungen.Sachsen ? 2.95 / 100 : 1.95 / 100;
    const double Zuschlag = Kindfrei == 0 && einstellungen.Pflegezu ? 0.25 / 100 : 0;
    const double Sonderbeitrag = 0.9 / 100;
    if (satzKV == 0) {
        BasisKV = 0;
    }

    Beitraege b;
    b.Krankenversicherung = satzKV * BasisKV / 2 + Sonderbeitrag * BasisKV;
    b.Pflegeversicherung = satzPV * BasisKV / 2 + Zuschlag * BasisKV;
    b.Rentenversicherung = satzRV * BasisRV / 2;
    b.Arbeitslosenversicherung = satzAV * BasisRV / 2;

    if (Privatbeitrag > 0) {
        const double Jahresbeitrag = Zeitraumfaktor * Privatbeitrag;
        const double Zuschuss = aufCentGerundet(kleiner(Jahresbeitrag / 2, 3649.28));
        b.Krankenversicherung = Jahresbeitrag - Zuschuss;
        b.Pflegeversicherung = 0;
    }
    return b;
}

} // namespace brivano
