#include "Jahressteuer.h"

#include "Abrundung.h"
#include "Tarif2009.h"
#include "Vorsorgepauschale.h"

namespace brivano {

double MaxWert(double a, double b) {
    return a > b ? a : b;
}

double MinWert(double a, double b) {
    return a < b ? a : b;
}

double Tarifermittlung(double Tarifeinkommen, int Steuerklasse) {
    return Steuerklasse < 5 ? Tarif2009(Tarifeinkommen) : Steuer5_6(Tarifeinkommen);
}

Passwerte passwerte(double Splittingfaktor, int Tabelle, int Steuerklasse, double Kindfrei, int Ost,
                    double KV_Wert, double Kirche, double Zeitraumfaktor, double Freibetrag,
                    const Steuereinstellungen& einstellungen) {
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
            centGekuerzt(Freibetrag),
            freibetrag,
            Steuerklasse > 4 ? 0 : Kinderfreibetrag(Splittingfaktor, Steuerklasse, Kindfrei)};
}

Jahresabgaben Jahressteuer(double Jahreslohn, double Jahresbrutto, const Passwerte& w) {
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
        Tarifermittlung(abgerundet((Jahreslohn - (A0 + w.Freibetrag)) / f), w.Steuerklasse);
    ergebnis.steuern.Lohnsteuer = abgerundet(f * (100 * Tarifsteuer0)) / 100;

    // Surcharge and church tax rest on a second assessment with the child allowances; where
    // they deduct nothing it is the first.
    const double Tarifsteuer1 =
        A1 == A0
            ? Tarifsteuer0
            : Tarifermittlung(abgerundet((Jahreslohn - (A1 + w.Freibetrag)) / f), w.Steuerklasse);
    const double Zuschlagsbasis = f * (ganz ? Tarifsteuer1 : abgerundet(Tarifsteuer1));
    const double voll = Zuschlagsbasis * 0.055;
    const double begrenzt = 0.2 * (Zuschlagsbasis - 972 * f);
    ergebnis.steuern.Solidaritaetszuschlag = centGekuerzt(MaxWert(MinWert(voll, begrenzt), 0));
    ergebnis.steuern.Kirchensteuer = abgerundet(w.Kirche * Zuschlagsbasis) / 100;

    if (w.Tabelle == 0) {
        ergebnis.beitraege = Sozialabgaben(Jahresbrutto, w.Ost, w.KV_Wert, w.Steuerklasse,
                                           w.Kindfrei, w.Zeitraumfaktor, *w.einstellungen);
    }
    return ergebnis;
}

Jahresabgaben Jahressteuer(double Jahreslohn, double Splittingfaktor, int Tabelle, int Steuerklasse,
                           double Kindfrei, double Jahresbrutto, int Ost, double KV_Wert,
                           double Kirche, double Zeitraumfaktor, double Freibetrag,
                           const Steuereinstellungen& einstellungen) {
    return Jahressteuer(Jahreslohn, Jahresbrutto,
                        passwerte(Splittingfaktor, Tabelle, Steuerklasse, Kindfrei, Ost, KV_Wert,
                                  Kirche, Zeitraumfaktor, Freibetrag, einstellungen));
}

} // namespace brivano
