/*
 * Computes the employee's annual contributions by capping the gross at two ceilings, one for
 * health and nursing care and one for pension and unemployment, and applying the rates to these
 * bases. A private premium then replaces the health amount, net of the employer's subsidy, and
 * sets nursing care to 0. The amounts stay annual, and the caller breaks them down to months.
 */
#include "Sozialabgaben.h"

#include "zahltext/Rundung.h"

namespace brivano {

namespace {

double kleiner(double a, double b) {
    return a < b ? a : b;
}

} // namespace

Beitraege Sozialabgaben(double Jahresbrutto, int Ost, double KV_Wert, int /*Steuerklasse*/,
                        double Kindfrei, double Zeitraumfaktor,
                        const Steuereinstellungen& einstellungen) {
    double Privatbeitrag = 0;
    double satzKV = 0;
    if (einstellungen.KV) {
        satzKV = KV_Wert / 100;
    } else {
        Privatbeitrag = KV_Wert;
    }
    double BasisKV = kleiner(44100, Jahresbrutto);
    const double BasisRV = kleiner(Ost == 1 ? 54600 : 64800, Jahresbrutto);

    // The rates are percentages turned into fractions at run time; the last bits depend on it.
    const double satzRV = 19.9 / 100;
    const double satzAV = 2.8 / 100;
    const double satzPV = einstellungen.Sachsen ? 2.95 / 100 : 1.95 / 100;
    const double Zuschlag = Kindfrei == 0 && einstellungen.Pflegezu ? 0.25 / 100 : 0;
    const double Sonderbeitrag = 0.9 / 100;
    // Without a statutory rate the base must go to 0 as well, or the special contribution and
    // nursing care would still be charged.
    if (satzKV == 0) {
        BasisKV = 0;
    }

    Beitraege b;
    b.Krankenversicherung = satzKV * BasisKV / 2 + Sonderbeitrag * BasisKV;
    // The surcharge is not halved, so the employee bears it alone: on 30000 at 1.95 % that is
    // 292.50 + 75 = 367.50.
    b.Pflegeversicherung = satzPV * BasisKV / 2 + Zuschlag * BasisKV;
    b.Rentenversicherung = satzRV * BasisRV / 2;
    b.Arbeitslosenversicherung = satzAV * BasisRV / 2;

    if (Privatbeitrag > 0) {
        const double Jahresbeitrag = Zeitraumfaktor * Privatbeitrag;
        // The subsidy is half the premium up to a cap. A monthly 300 leaves 1800 of 3600; a
        // monthly 700 makes 8400, whose half exceeds 3649.28, so 4750.72 remains.
        const double Zuschuss = aufCentGerundet(kleiner(Jahresbeitrag / 2, 3649.28));
        b.Krankenversicherung = Jahresbeitrag - Zuschuss;
        b.Pflegeversicherung = 0;
    }
    return b;
}

} // namespace brivano
