#include "Tarif2009.h"

#include "Abrundung.h"

namespace brivano {

double Tarif2009(double Tarifeinkommen) {
    const double x = Tarifeinkommen;
    const double Y1 = (x - 7664) / 10000;
    const double Y2 = (x - 12739) / 10000;
    double steuer = 0;
    // The zones are tested in this order; for fractional incomes the first match decides.
    if (x > 7664 && x < 12740) {
        steuer = Y1 * (883.74 * Y1 + 1500);
    } else if (x > 12739 && x < 52152) {
        steuer = Y2 * (228.74 * Y2 + 2397) + 989;
    } else if (x > 52151 && x < 250001) {
        steuer = 0.42 * x - 7914;
    } else if (x > 250000) {
        steuer = 0.45 * x - 15414;
    }
    return abgerundet(steuer);
}

double Basis5_6(double Betrag) {
    const double T1 = Tarif2009(1.25 * Betrag);
    const double T2 = Tarif2009(0.75 * Betrag);
    const double Differenz = 2 * (T1 - T2);
    const double Mindeststeuer = abgerundet(0.15 * Betrag);
    return Mindeststeuer > Differenz ? Mindeststeuer : Differenz;
}

double Steuer5_6(double Tarifeinkommen) {
    double Z = Tarifeinkommen;
    const double Basisbetrag = Basis5_6(Z <= 25812 ? Z : 25812);
    const double Hoch = Z - 200000 > 0 ? Z - 200000 : 0;
    if (Hoch > 0) {
        Z = 200000;
    }
    const double ueber25812 = 0.42 * (Z - 25812);
    const double ZweigA = Basisbetrag + (ueber25812 > 0 ? ueber25812 : 0);
    const double ueber9144 = 0.42 * (Z - 9144);
    const double ZweigB = Basis5_6(9144) + (ueber9144 > 0 ? ueber9144 : 0);
    return (ZweigA < ZweigB ? ZweigA : ZweigB) + 0.45 * Hoch;
}

} // namespace brivano
