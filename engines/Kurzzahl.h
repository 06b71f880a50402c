#pragma once

#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <cstdint>
#include <string_view>

namespace brivano {

// Short number texts read without a call, as textZuZahl and textZuGanzzahl read them for
// `eingabe`: a class, a rate, a child allowance, "0", the hours of a cut, the whole amounts of
// a list. Most settings are one digit, a few up to four; two calls and the wrapper that names
// the input cost a batch line about 20 instructions each. Every other text goes to zahltext.

// The value of a text of one to four digits, else -1.
inline int ziffernwert(std::string_view text) {
    if (text.size() == 1) {
        return text[0] >= '0' && text[0] <= '9' ? text[0] - '0' : -1;
    }
    if (text.empty() || text.size() > 4) {
        return -1;
    }
    int wert = 0;
    for (const char zeichen : text) {
        if (zeichen < '0' || zeichen > '9') {
            return -1;
        }
        wert = wert * 10 + (zeichen - '0');
    }
    return wert;
}

inline double kurzeZahl(std::string_view text, Eingabe eingabe) {
    const int wert = ziffernwert(text);
    if (wert >= 0) {
        return wert;
    }
    // One decimal, as the half child allowances: its digits over ten, the very division
    // textZuZahl makes.
    if (text.size() == 3 && text[1] == ',' && ziffernwert(text.substr(0, 1)) >= 0 &&
        ziffernwert(text.substr(2)) >= 0) {
        return ((text[0] - '0') * 10 + (text[2] - '0')) / 10.0;
    }
    return textZuZahl(text, eingabe);
}

inline std::int16_t kurzeGanzzahl(std::string_view text, Eingabe eingabe) {
    const int wert = ziffernwert(text);
    return wert >= 0 ? static_cast<std::int16_t>(wert) : textZuGanzzahl(text, eingabe);
}

} // namespace brivano
