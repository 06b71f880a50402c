#pragma once

#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <cstdint>
#include <string_view>

namespace brivano {

// The engines' readings of a setting's text, as textZuZahl and textZuGanzzahl read it for
// `eingabe`: a class, a rate, a child allowance, "0" — most settings are one digit, the whole
// amounts a few, read here without a call (two calls and the wrapper that names the setting
// cost a batch line about 20 instructions each); every other text goes to zahltext.
inline double zahlEinstellung(std::string_view text, Eingabe eingabe) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        return text[0] - '0';
    }
    return textZuZahl(text, eingabe);
}

inline std::int16_t ganzzahlEinstellung(std::string_view text, Eingabe eingabe) {
    // Up to four digits, as the allowances and payments of a list are: within range, no sign,
    // no comma, no blank.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        return static_cast<std::int16_t>(text[0] - '0');
    }
    if (text.size() > 1 && text.size() <= 4) {
        int wert = 0;
        for (const char zeichen : text) {
            if (zeichen < '0' || zeichen > '9') {
                return textZuGanzzahl(text, eingabe);
            }
            wert = wert * 10 + (zeichen - '0');
        }
        return static_cast<std::int16_t>(wert);
    }
    return textZuGanzzahl(text, eingabe);
}

} // namespace brivano
