#pragma once

#include <array>

namespace brivano {

// The allowance engine's monthly deduction for wage tax and surcharge, by 20-euro step of the
// gross and by class: a batch of many examples asks for the same few hundred figures again and
// again. KUG_Satz fills it as it goes, each figure the first time it is asked for, with the very
// figure it would compute anew. Not shared between threads: each keeps its own.
class KUG_Steuertafel {
public:
    KUG_Steuertafel();

    // The place of the deduction for a gross already rounded to its step and capped, or nullptr
    // where it has none (no gross, a negative one, a class outside 1..6): those are computed
    // each time. A place holds NaN until it is filled.
    double* platz(double Bemessungsbrutto, int Steuerklasse);

private:
    // Tenths of a euro up to the higher ceiling: every 20-euro step and both ceilings.
    static constexpr int stufen = 541;
    std::array<double, 6 * stufen> abzug_;
};

} // namespace brivano
