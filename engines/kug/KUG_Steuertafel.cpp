#include "KUG_Steuertafel.h"

#include <limits>

namespace brivano {

KUG_Steuertafel::KUG_Steuertafel() {
    abzug_.fill(std::numeric_limits<double>::quiet_NaN());
}

double* KUG_Steuertafel::platz(double Bemessungsbrutto, int Steuerklasse) {
    // A zero gross stays out: its figures keep the sign of zero that the gross gives them.
    if (!(Bemessungsbrutto > 0 && Bemessungsbrutto < 10 * stufen) || Steuerklasse < 1 ||
        Steuerklasse > 6) {
        return nullptr;
    }
    const int euro = static_cast<int>(Bemessungsbrutto);
    if (euro % 10 != 0 || euro != Bemessungsbrutto) {
        return nullptr;
    }
    return &abzug_[static_cast<std::size_t>((Steuerklasse - 1) * stufen + euro / 10)];
}

} // namespace brivano
