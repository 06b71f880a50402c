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

// What a pass takes besides the wage, worked out once for all passes of a run: the arguments of
// Jahressteuer and what follows from them alone.
struct Passwerte {
    double Splittingfaktor;
    int Tabelle;
    int Steuerklasse;
    double Kindfrei;
    int Ost;
    double KV_Wert;
    double Kirche;
    double Zeitraumfaktor;
    const Steuereinstellungen* einstellungen;
    double Freibetrag;         // cut to cents
    double Tabellenfreibetrag; // of the class
    double Kinderfreibetrag;   // 0 above class 4
};

// Throws Rechenfehler for a class outside 1..6.
Passwerte passwerte(double Splittingfaktor, int Tabelle, int Steuerklasse, double Kindfrei, int Ost,
                    double KV_Wert, double Kirche, double Zeitraumfaktor, double Freibetrag,
                    const Steuereinstellungen& einstellungen);

// One pass over a whole year: wage tax without child allowances, surcharge and church tax with
// them, then the contributions (none under the special table).
Jahresabgaben Jahressteuer(double Jahreslohn, double Jahresbrutto, const Passwerte& werte);

// The same pass with the values taken one by one.
Jahresabgaben Jahressteuer(double Jahreslohn, double Splittingfaktor, int Tabelle, int Steuerklasse,
                           double Kindfrei, double Jahresbrutto, int Ost, double KV_Wert,
                           double Kirche, double Zeitraumfaktor, double Freibetrag,
                           const Steuereinstellungen& einstellungen);

} // namespace brivano
