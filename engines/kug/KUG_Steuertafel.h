#pragma once

#include <array>

namespace brivano {

// The places of the tables kept by Bemessungsbrutto and class: tens of euros up to the higher
// ceiling (every 20-euro step and both ceilings), for each class 1..6.
inline constexpr int tafelstufen = 541;
inline constexpr int tafelplaetze = 6 * tafelstufen;

// The place of a gross already rounded to its step and capped, or -1 where the tables have
// none (no gross, a negative one, a class outside 1..6): those are computed each time.
inline int tafelplatz(double Bemessungsbrutto, int Steuerklasse) {
    // A zero gross stays out: its figures keep the sign of zero that the gross gives them.
    if (!(Bemessungsbrutto > 0 && Bemessungsbrutto < 10 * tafelstufen) || Steuerklasse < 1 ||
        Steuerklasse > 6) {
        return -1;
    }
    const int euro = static_cast<int>(Bemessungsbrutto);
    if (euro % 10 != 0 || euro != Bemessungsbrutto) {
        return -1;
    }
    return (Steuerklasse - 1) * tafelstufen + euro / 10;
}

// The allowance engine's monthly deduction for wage tax and surcharge, by 20-euro step of the
// gross and by class: a batch of many examples asks for the same few hundred figures again and
// again. KUG_Satz fills it as it goes, each figure the first time it is asked for, with the very
// figure it would compute anew. Not shared between threads: each keeps its own.
class KUG_Steuertafel {
public:
    KUG_Steuertafel();

    // The place of the deduction (see tafelplatz), or nullptr where it has none. A place holds
    // NaN until it is filled.
    double* platz(double Bemessungsbrutto, int Steuerklasse);

private:
    std::array<double, tafelplaetze> abzug_;
};

} // namespace brivano
