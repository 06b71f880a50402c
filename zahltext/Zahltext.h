#pragma once

#include "Rechenfehler.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brivano {

// German number texts, as the fields, the settings and the export files hold them:
// decimal comma, no grouping, optional sign, blanks around the number allowed.
// ",5" and "1," are numbers, so that a decimal can be typed one key at a time.
// Throws Rechenfehler for anything else (empty, a lone sign, letters, dots, exponents).
double textZuZahl(std::string_view text);

// At most 15 significant digits, rounded as C's "%.15G" rounds, but always positional
// (never an exponent, which could not be read back): 2142.857142857143 -> "2142,85714285714".
// Negative zero gives "0". Throws Rechenfehler for infinity and NaN.
std::string zahlZuText(double zahl);

// The same text written into `feld`, whose storage is reused; returns the number that reading
// the text back gives, textZuZahl(feld), known without reading it (a calculation reads its own
// texts back, and the figures depend on exactly that value). Returns NaN for the one kind of
// text that does not read back: 15 digits of a number next to the largest double, rounded
// beyond it. Reading such a text fails; gelesen() fails in its place.
double zahlZuText(double zahl, std::string& feld);

// The same, also setting `gekuerzt` to the value of the text that KUERZEN makes of it, as
// reading gives it, where the writing knows it, else to NaN: a calculation that cuts the text in
// a later step need not read the cut text then.
double zahlZuText(double zahl, std::string& feld, double& gekuerzt);

// The value of a text written by zahlZuText(zahl, feld), from the value it returned: that value,
// or the failure of textZuZahl(feld) when the text does not read back.
double gelesen(double wert, std::string_view feld);

// KUERZEN of the text of `zahl` written into `feld`, and the value of that text, in the same way.
double gekuerztZuText(double zahl, std::string& feld);

// The same text appended to `ziel`, for records of many numbers.
void zahlAnhaengen(std::string& ziel, double zahl);

// The longest text of a number (of the largest and of the smallest doubles) and the same text
// written from `ziel` on, where room for it is: returns the text's end.
inline constexpr std::size_t zahltextPlatz = 352;
char* zahlSchreiben(double zahl, char* ziel);

// The text of a whole number, as zahlSchreiben writes it for the same value; at most 20
// characters.
char* ganzzahlSchreiben(std::int64_t zahl, char* ziel);

// A text as a 16-bit whole number, exact halves to the even neighbour ("2,5" -> 2).
// Throws Rechenfehler outside -32768..32767.
std::int16_t textZuGanzzahl(std::string_view text);

// textZuGanzzahl(text) for a text whose value is known, from textZuZahl or as zahlZuText(zahl,
// feld) gives it; fails as textZuGanzzahl(text) fails.
std::int16_t ganzzahlVon(double wert, std::string_view text);

// The same for the text of one input: a failure names `eingabe`, so that a front end can point
// the user to the field or setting at fault.
double textZuZahl(std::string_view text, Eingabe eingabe);
std::int16_t textZuGanzzahl(std::string_view text, Eingabe eingabe);

// Cuts a number text after its second decimal, without rounding; a comma at the first or
// second character means no cut ("5,6789" stays), as the program has always done it.
std::string KUERZEN(std::string_view text);

// KUERZEN of `feld` in place, for a text whose value `wert` is known as zahlZuText(zahl, feld)
// gives it; returns the value of the cut text in the same way (a cut text always reads back).
double KUERZEN(std::string& feld, double wert);
// The same for a text written by zahlZuText(zahl, feld, gekuerzt), with the values it gave.
double KUERZEN(std::string& feld, double wert, double gekuerzt);

} // namespace brivano
