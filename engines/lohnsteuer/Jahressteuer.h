#pragma once

#include "Sozialabgaben.h"
#include "Tarif2009.h"
#include "Vorsorgepauschale.h"
#include "settings/Steuereinstellungen.h"
#include "zahltext/Rundung.h"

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
inline double MaxWert(double a, double b) {
    return a > b ? a : b;
}
inline double MinWert(double a, double b) {
    return a < b ? a : b;
}

// The tariff tax of one splitting share: Tarif2009 below class 5, else Steuer5_6.
inline double Tarifermittlung(double Tarifeinkommen, int Steuerklasse) {
    return Steuerklasse < 5 ? Tarif2009(Tarifeinkommen) : Steuer5_6(Tarifeinkommen);
}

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
inline Passwerte passwerte(double Splittingfaktor, int Tabelle, int Steuerklasse, double Kindfrei,
                           int Ost, double KV_Wert, double Kirche, double Zeitraumfaktor,
                           double Freibetrag, const Steuereinstellungen& einstellungen) {
    const double freibetrag = Tabellenfreibetrag(Steuerklasse);
    return {Splittingfaktor,
            Tabelle,
            Steuerklasse,
            Kindfrei,
            Ost,
            KV_Wert,
            Kirche,
            Zeitraumfaktor,
            &einstellungen,
            aufCentGekuerzt(Freibetrag),
            freibetrag,
            Steuerklasse > 4 ? 0 : Kinderfreibetrag(Splittingfaktor, Steuerklasse, Kindfrei)};
}

// One pass over a whole year: wage tax without child allowances, surcharge and church tax with
// them, then the contributions (none under the special table). Inline, as the passes of a
// wage-tax run take it, with the formulas it calls.
[[gnu::always_inline]] inline Jahresabgaben Jahressteuer(double Jahreslohn, double Jahresbrutto,
                                                         const Passwerte& w) {
    const double f = w.Splittingfaktor;
    // The deductions of both assessments, as Vorsorgepauschale gives them without and with the
    // child allowances: one provision allowance serves both, and above class 4 there is none.
    double A0 = w.Tabellenfreibetrag;
    double A1 = A0;
    if (w.Steuerklasse <= 4) {
        A0 = Vorsorgebetrag(Jahreslohn, f, w.Tabelle) + w.Tabellenfreibetrag;
        A1 = A0 + w.Kinderfreibetrag;
    }
    // Tarif2009 gives whole euros: below class 5 rounding its tax down changes nothing.
    const bool ganz = w.Steuerklasse < 5;

    Jahresabgaben ergebnis;
    // The wage tax is assessed without child allowances and keeps the cents of classes V/VI.
    const double Tarifsteuer0 =
        Tarifermittlung(std::floor((Jahreslohn - (A0 + w.Freibetrag)) / f), w.Steuerklasse);
    ergebnis.steuern.Lohnsteuer = std::floor(f * (100 * Tarifsteuer0)) / 100;

    // Surcharge and church tax rest on a second assessment with the child allowances; where
    // they deduct nothing it is the first.
    const double Tarifsteuer1 =
        A1 == A0
            ? Tarifsteuer0
            : Tarifermittlung(std::floor((Jahreslohn - (A1 + w.Freibetrag)) / f), w.Steuerklasse);
    const double Zuschlagsbasis = f * (ganz ? Tarifsteuer1 : std::floor(Tarifsteuer1));
    const double voll = Zuschlagsbasis * 0.055;
    const double begrenzt = 0.2 * (Zuschlagsbasis - 972 * f);
    ergebnis.steuern.Solidaritaetszuschlag = aufCentGekuerzt(MaxWert(MinWert(voll, begrenzt), 0));
    ergebnis.steuern.Kirchensteuer = std::floor(w.Kirche * Zuschlagsbasis) / 100;

    if (w.Tabelle == 0) {
        ergebnis.beitraege = Sozialabgaben(Jahresbrutto, w.Ost, w.KV_Wert, w.Steuerklasse,
                                           w.Kindfrei, w.Zeitraumfaktor, *w.einstellungen);
    }
    return ergebnis;
}

// The same pass with the values taken one by one.
Jahresabgaben Jahressteuer(double Jahreslohn, double Splittingfaktor, int Tabelle, int Steuerklasse,
                           double Kindfrei, double Jahresbrutto, int Ost, double KV_Wert,
                           double Kirche, double Zeitraumfaktor, double Freibetrag,
                           const Steuereinstellungen& einstellungen);

} // namespace brivano
