/*
 * Adds up the deductions before the tariff as one figure; the class allowance is looked up first,
 * so a class outside 1..6 throws at once.
 */
#include "Vorsorgepauschale.h"

namespace brivano {

double Vorsorgepauschale(double Jahreslohn, double Splittingfaktor, int LSTTAB, int Steuerklasse,
                         double Kindfrei) {
    const double freibetrag = Tabellenfreibetrag(Steuerklasse);
    if (Steuerklasse > 4) {
        return freibetrag;
    }
    return Vorsorgebetrag(Jahreslohn, Splittingfaktor, LSTTAB) + freibetrag +
           Kinderfreibetrag(Splittingfaktor, Steuerklasse, Kindfrei);
}

} // namespace brivano
