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

// textZuZahl and textZuGanzzahl below for the text of one input that they do not read inline.
double mehrstelligZuZahl(std::string_view text, Eingabe eingabe);
std::int16_t mehrstelligZuGanzzahl(std::string_view text, Eingabe eingabe);

// The value of a text of one to four digits, else -1: a class, a rate, "0", the hours of a cut,
// the whole amounts of a list, read inline. A call and the wrapper that names the input cost a
// batch line about 20 instructions for each of its settings.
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

// textZuZahl for the text of one input: a failure names `eingabe`, so that a front end can
// point the user to the field or setting at fault. Texts of up to four digits and one decimal
// ("0,5", the half child allowances) are read inline, the digits over ten being the very
// division textZuZahl makes. Inlined always: the calculation reads its hours, its gross and the
// child allowance so, and a call would cost as much as the reading.
[[gnu::always_inline]] inline double textZuZahl(std::string_view text, Eingabe eingabe) {
    if (text.size() <= 4) { // a gross, the usual longer text, takes one comparison
        if (const int wert = ziffernwert(text); wert >= 0) {
            return wert;
        }
        if (text.size() == 3 && text[1] == ',' && ziffernwert(text.substr(0, 1)) >= 0 &&
            ziffernwert(text.substr(2)) >= 0) {
            return ((text[0] - '0') * 10 + (text[2] - '0')) / 10.0;
        }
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

// textZuGanzzahl for the text of one input: a failure names `eingabe`. Up to four digits inline.
inline std::int16_t textZuGanzzahl(std::string_view text, Eingabe eingabe) {
    const int wert = ziffernwert(text);
    return wert >= 0 ? static_cast<std::int16_t>(wert) : mehrstelligZuGanzzahl(text, eingabe);
}

// Cuts a number text after its second decimal, without rounding; a comma at the first or
// second character means no cut ("5,6789" stays), as the program has always done it.
std::string KUERZEN(std::string_view text);

} // namespace brivano
