/*
 * Computes the tax of classes V and VI from the 2009 tariff. The base tax applies up to 25812,
 * then 42 % is added up to 200000 and 45 % beyond, with a second branch from 9144 as an upper
 * limit.
 */
#include "Tarif2009.h"

#include "zahltext/Rundung.h"

namespace brivano {

double Basis5_6(double Betrag) {
    const double T1 = Tarif2009(1.25 * Betrag);
    const double T2 = Tarif2009(0.75 * Betrag);
    const double Differenz = 2 * (T1 - T2);
    const double Mindeststeuer = std::floor(0.15 * Betrag);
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
    // The base tax of the lower bound is the same figure for every income.
    static const double Basis9144 = Basis5_6(9144);
    // For 10000, branch A gives 1864 and this one 1380 + 0.42 × 856 = 1739.52; the smaller counts
    // and keeps its cents.
    const double ZweigB = Basis9144 + (ueber9144 > 0 ? ueber9144 : 0);
    return (ZweigA < ZweigB ? ZweigA : ZweigB) + 0.45 * Hoch;
}

} // namespace brivano
