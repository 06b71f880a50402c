/*
 * Keeps monthly deductions by gross step and class; all places start as NaN, since 0 is a valid
 * deduction.
 */
#include "KUG_Steuertafel.h"

#include <limits>

namespace brivano {

KUG_Steuertafel::KUG_Steuertafel() {
    abzug_.fill(std::numeric_limits<double>::quiet_NaN());
}

double* KUG_Steuertafel::platz(double Bemessungsbrutto, int Steuerklasse) {
    const int stelle = tafelplatz(Bemessungsbrutto, Steuerklasse);
    return stelle < 0 ? nullptr : &abzug_[static_cast<std::size_t>(stelle)];
}

} // namespace brivano
