#pragma once

#include "Sozialabgaben.h"
#include "settings/Steuereinstellungen.h"

namespace brivano {

// Annual taxes of one pass, in the order the engine's table keeps them.
struct Steuern {
    double Lohnsteuer = 0;
    double Solidaritaetszuschlag = 0;
    double Kirchensteuer = 0;
};

struct Jahresabgaben {
    Steuern steuern;
    Beitraege beitraege;
};

// The larger / smaller of two amounts; on a tie the second.
double MaxWert(double a, double b);
double MinWert(double a, double b);

// The tariff tax of one splitting share: Tarif2009 below class 5, else Steuer5_6.
double Tarifermittlung(double Tarifeinkommen, int Steuerklasse);

// One pass over a whole year: wage tax without child allowances, surcharge and church tax with
// them, then the contributions (none under the special table).
Jahresabgaben Jahressteuer(double Jahreslohn, double Splittingfaktor, int Tabelle, int Steuerklasse,
                           double Kindfrei, double Jahresbrutto, int Ost, double KV_Wert,
                           double Kirche, double Zeitraumfaktor, double Freibetrag,
                           const Steuereinstellungen& einstellungen);

} // namespace brivano
