#pragma once

#include "engines/lohnsteuer/Abgaben.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

// A double as "%.15g" prints it: the figures of the tables are compared in this form.
inline std::string g15(double x) {
    char puffer[40];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, x, std::chars_format::general, 15);
    return std::string(puffer, r.ptr);
}

// The same with a decimal comma: an amount of euros and cents as the program's number texts
// show it, for comparing with figures typed in that form.
inline std::string g15Komma(double x) {
    std::string text = g15(x);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// The seven monthly deductions of a run in that form, in the order of the worked examples:
// wage tax, solidarity surcharge, church tax, pension, health, nursing care, unemployment.
inline std::vector<std::string> abzuege(const brivano::Abgaben& a) {
    return {g15Komma(a.Lohnsteuer),
            g15Komma(a.Solidaritaetszuschlag),
            g15Komma(a.Kirchensteuer),
            g15Komma(a.Rentenversicherung),
            g15Komma(a.Krankenversicherung),
            g15Komma(a.Pflegeversicherung),
            g15Komma(a.Arbeitslosenversicherung)};
}

inline std::vector<std::string> texte(const std::array<const char*, 7>& figuren) {
    return {figuren.begin(), figuren.end()};
}
