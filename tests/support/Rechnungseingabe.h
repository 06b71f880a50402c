#pragma once

#include "berechnung/Berechnung.h"

#include <cstdint>
#include <string>

// The inputs of one calculation as the main window sets them: the gross text, the selected entry
// of the hours list and the regular hours, and beside them the hours still worked, which the
// list sets with its entry (left at their start value while it has none).
inline brivano::Rechnung rechnung(const char* brutto, const char* reduktion,
                                  bool stunden35 = true) {
    brivano::Rechnung r;
    r.Bruttomonatsentgelt = brutto;
    r.Stundenreduktion = reduktion;
    r.Stunden35 = stunden35;
    if (*reduktion != '\0') {
        r.Reststunden = static_cast<std::int16_t>((stunden35 ? 35 : 40) - std::stoi(reduktion));
    }
    return r;
}
