/*
 * Turns an annual pay into the wage tax and solidarity surcharge the allowance engine deducts.
 * KUG_Jahressteuer takes off what KUG_Vorsorgepauschale returns, taxes one splitting share in
 * whole euros, multiplies by the splitting factor again and derives the surcharge from that
 * rounded tax. The tariff and the allowance amounts come from the wage-tax engine; the rounding
 * between them is done here.
 */
#include "KUG_Jahressteuer.h"

#include "engines/lohnsteuer/Jahressteuer.h"
#include "engines/lohnsteuer/Vorsorgepauschale.h"
#include "zahltext/Rundung.h"

#include <cmath>

namespace brivano {

double KUG_Vorsorgepauschale(double Jahreslohn, double Splittingfaktor, int Steuerklasse) {
    double Vorsorgebetrag = Vorsorgehoechstbetrag(Jahreslohn, Splittingfaktor, 0);
    if (Vorsorgebetrag > 0) {
        const double S = Vergleichsbetrag(Jahreslohn, Splittingfaktor, 0);
        // With S = 1500.4 against 1500 the whole euros tie and 1500 stays, where the wage-tax
        // engine would go to 1501.
        const double abgerundet = std::floor(S);
        // Unlike the wage-tax engine: only the whole euros of S decide, then S is rounded up.
        if (abgerundet > Vorsorgebetrag) {
            Vorsorgebetrag = abgerundet + (S > abgerundet ? 1 : 0);
        }
    } else {
        Vorsorgebetrag = 0;
    }
    const double freibetrag = Tabellenfreibetrag(Steuerklasse);
    return Steuerklasse > 4 ? freibetrag : Vorsorgebetrag + freibetrag;
}

KUG_Steuer KUG_Jahressteuer(double Jahreslohn, double Splittingfaktor, int Steuerklasse) {
    const double f = Splittingfaktor;
    const double Abzugsbetrag = KUG_Vorsorgepauschale(Jahreslohn, f, Steuerklasse);
    const double Tarifeinkommen = std::floor((Jahreslohn - Abzugsbetrag) / f);
    KUG_Steuer ergebnis;
    // Classes V and VI lose the cents of Steuer5_6 here.
    ergebnis.Jahreslohnsteuer = f * std::floor(Tarifermittlung(Tarifeinkommen, Steuerklasse));

    const double ST = ergebnis.Jahreslohnsteuer;
    const double A = 0.055 * ST;
    // The 20 % line keeps the surcharge from setting in at full height: a tax of 1000 with f = 1
    // gives A = 55 and B = 5.6, so 5.6 applies. Up to 972 * f the line is not positive and the
    // result is 0.
    const double B = 0.2 * (ST - 972 * f);
    double zuschlag = A < B ? A : B;
    if (zuschlag < 0) {
        zuschlag = 0;
    }
    ergebnis.Jahressolidaritaetszuschlag = aufCentGekuerzt(zuschlag);
    return ergebnis;
}

} // namespace brivano
