#pragma once

#include "Zahltext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Number texts written into a field or a buffer whose storage is reused, for the calculation and
// the records, which write many. The texts are those of zahlZuText (Zahltext.h).
//
// A calculation reads back the texts it wrote, and its figures depend on exactly the value
// reading gives. The writers below return that value, known from the writing (the decimal's
// digits and its power of ten are exact doubles, so their quotient is the correctly rounded
// reading), so that the text need not be read again. One kind of text does not read back: 15
// digits of a number next to the largest double, rounded beyond it. For it the value is NaN,
// and gelesen() fails on it where reading would.

namespace brivano {

// Writes the text of `zahl` into `feld` and returns the value that textZuZahl(feld) gives, or
// NaN where reading fails. Throws Rechenfehler for infinity and NaN.
double zahlZuText(double zahl, std::string& feld);

// Writes the text of `zahl` into `feld` as zahlZuText(zahl, feld) does, and sets `gekuerzt` to
// the value of the text that KUERZEN would make of it where the writing knows it, else to NaN:
// a calculation that cuts the text in a later step need not read the cut text then.
double zahlZuText(double zahl, std::string& feld, double& gekuerzt);

// Writes KUERZEN of the text of `zahl` into `feld` and returns the value of the cut text, as
// zahlZuText(zahl, feld) returns it.
double gekuerztZuText(double zahl, std::string& feld);

// The value of the text in `feld`, from the value `wert` a writer above returned for it: that
// value, or the failure of textZuZahl(feld) where the text does not read back. Inline, as a
// calculation asks for it at every step.
inline double gelesen(double wert, std::string_view feld) {
    return std::isnan(wert) ? textZuZahl(feld) : wert;
}

// textZuGanzzahl(text) for a text whose value `wert` is known, from textZuZahl or from a writer
// above; fails as textZuGanzzahl(text) fails.
std::int16_t ganzzahlVon(double wert, std::string_view text);

// KUERZEN of `feld` in place, for a text whose value `wert` a writer above returned; returns the
// value of the cut text (a cut text always reads back).
double KUERZEN(std::string& feld, double wert);

// KUERZEN of `feld` in place, for a text written by zahlZuText(zahl, feld, gekuerzt), with the
// two values it gave; returns the value of the cut text.
double KUERZEN(std::string& feld, double wert, double gekuerzt);

// Appends the text of `zahl` to `ziel`, for records of many numbers.
void zahlAnhaengen(std::string& ziel, double zahl);

// The room the longest number text takes (that of the largest and of the smallest doubles).
inline constexpr std::size_t zahltextPlatz = 352;

} // namespace brivano
