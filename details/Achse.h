#pragma once

namespace brivano {

// The lines of a value axis: from `von` to `bis` in steps of `schritt`, `linien` lines in all.
struct Achsteilung {
    double von = 0;
    double bis = 0;
    double schritt = 0;
    int linien = 0;
};

// A round axis over the values from `unten` to `oben`: steps of 1, 2, 2.5 or 5 times a power
// of ten, the smallest that needs no more than five of them, so that four to six lines cross
// the chart. It depends on the two values alone, not on any axis shown before.
Achsteilung schoeneAchse(double unten, double oben);

} // namespace brivano
