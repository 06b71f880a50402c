#pragma once

#include "settings/Steuereinstellungen.h"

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
// premium; KV, Pflegezu and Sachsen come from the settings.
Beitraege Sozialabgaben(double Jahresbrutto, int Ost, double KV_Wert, int Steuerklasse,
                        double Kindfrei, double Zeitraumfaktor,
                        const Steuereinstellungen& einstellungen);

} // namespace brivano
