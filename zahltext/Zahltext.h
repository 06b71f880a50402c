#pragma once

#include "Rechenfehler.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brivano {

// German number texts, as the fields, the settings and the export files hold them: decimal
// comma, no grouping, optional sign, blanks around the number allowed. ",5" and "1," are
// numbers, so that a decimal can be typed one key at a time. Throws Rechenfehler for anything
// else (empty, a lone sign, letters, dots, exponents).
double textZuZahl(std::string_view text);

// textZuZahl and textZuGanzzahl below for the text of one input that is not a single digit.
double mehrstelligZuZahl(std::string_view text, Eingabe eingabe);
std::int16_t mehrstelligZuGanzzahl(std::string_view text, Eingabe eingabe);

// textZuZahl for the text of one input: a failure names `eingabe`, so that a front end can
// point the user to the field or setting at fault. Most settings are one digit, read inline
// without a call.
inline double textZuZahl(std::string_view text, Eingabe eingabe) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        return text[0] - '0';
    }
    return mehrstelligZuZahl(text, eingabe);
}

// At most 15 significant digits, rounded as C's "%.15G" rounds, but always positional (never an
// exponent, which could not be read back): 2142.857142857143 -> "2142,85714285714". Negative
// zero gives "0". Throws Rechenfehler for infinity and NaN.
std::string zahlZuText(double zahl);

// A number text as a 16-bit whole number, exact halves to the even neighbour ("2,5" -> 2).
// Throws Rechenfehler for a text that is no number and for one outside -32768..32767.
std::int16_t textZuGanzzahl(std::string_view text);

// textZuGanzzahl for the text of one input: a failure names `eingabe`. One digit inline.
inline std::int16_t textZuGanzzahl(std::string_view text, Eingabe eingabe) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        return static_cast<std::int16_t>(text[0] - '0');
    }
    return mehrstelligZuGanzzahl(text, eingabe);
}

// Cuts a number text after its second decimal, without rounding; a comma at the first or
// second character means no cut ("5,6789" stays), as the program has always done it.
std::string KUERZEN(std::string_view text);

} // namespace brivano
