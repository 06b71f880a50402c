/*
 * Assesses one whole year. Jahressteuer runs the tariff twice, once without child allowances for
 * the wage tax and once with them for surcharge and church tax, then adds the social contributions
 * under the general table. It keeps no state, so a caller can run it on several annual amounts and
 * subtract the results.
 */
#include "Jahressteuer.h"

#include "Tarif2009.h"
#include "Vorsorgepauschale.h"
#include "zahltext/Rundung.h"

#include <cmath>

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

Jahresabgaben Jahressteuer(double Jahreslohn, double Splittingfaktor, int Tabelle, int Steuerklasse,
                           double Kindfrei, double Jahresbrutto, int Ost, double KV_Wert,
                           double Kirche, double Zeitraumfaktor, double Freibetrag,
                           const Steuereinstellungen& einstellungen) {
    const double f = Splittingfaktor;
    const double A0 = Vorsorgepauschale(Jahreslohn, f, Tabelle, Steuerklasse, 0);
    // Without child allowances both are the very same computation.
    const double A1 =
        Kindfrei == 0 ? A0 : Vorsorgepauschale(Jahreslohn, f, Tabelle, Steuerklasse, Kindfrei);
    Freibetrag = aufCentGekuerzt(Freibetrag);

    Jahresabgaben ergebnis;
    // The wage tax is assessed without child allowances and keeps the cents of classes V/VI.
    double Tarifsteuer =
        Tarifermittlung(std::floor((Jahreslohn - (A0 + Freibetrag)) / f), Steuerklasse);
    // The cut to cents comes after the multiplication by f, so the cents of a share are doubled
    // before anything is dropped.
    ergebnis.steuern.Lohnsteuer = std::floor(f * (100 * Tarifsteuer)) / 100;

    // Surcharge and church tax rest on a second assessment with the child allowances.
    Tarifsteuer = Tarifermittlung(std::floor((Jahreslohn - (A1 + Freibetrag)) / f), Steuerklasse);
    // Here each share is cut to whole euros before the multiplication, so the base for both
    // surcharges can be lower than the wage tax even without child allowances.
    const double Zuschlagsbasis = f * std::floor(Tarifsteuer);
    const double voll = Zuschlagsbasis * 0.055;
    const double begrenzt = 0.2 * (Zuschlagsbasis - 972 * f);
    Tarifsteuer = MaxWert(MinWert(voll, begrenzt), 0);
    ergebnis.steuern.Solidaritaetszuschlag = aufCentGekuerzt(Tarifsteuer);
    // Kirche is a percentage, so the product is already in cents: 9 * 1234 = 11106 gives 111.06.
    ergebnis.steuern.Kirchensteuer = std::floor(Kirche * Zuschlagsbasis) / 100;

    // Under any other table the contributions keep their default of 0.
    if (Tabelle == 0) {
        ergebnis.beitraege = Sozialabgaben(Jahresbrutto, Ost, KV_Wert, Steuerklasse, Kindfrei,
                                           Zeitraumfaktor, einstellungen);
    }
    return ergebnis;
}

} // namespace brivano
