#pragma once

#include "engines/lohnsteuer/Abgaben.h"

#include <bit>
#include <cstdint>

// Comparisons of figures bit for bit, for the tests that pin a faster way to the plain one: a
// difference in the last bit, in the sign of a zero or in a NaN is a difference.
namespace bitgleich {

inline bool gleich(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Abgaben field by field.
inline bool gleich(const brivano::Abgaben& a, const brivano::Abgaben& b) {
    return gleich(a.Lohnsteuer, b.Lohnsteuer) &&
           gleich(a.Solidaritaetszuschlag, b.Solidaritaetszuschlag) &&
           gleich(a.Kirchensteuer, b.Kirchensteuer) &&
           gleich(a.Rentenversicherung, b.Rentenversicherung) &&
           gleich(a.Krankenversicherung, b.Krankenversicherung) &&
           gleich(a.Pflegeversicherung, b.Pflegeversicherung) &&
           gleich(a.Arbeitslosenversicherung, b.Arbeitslosenversicherung) &&
           gleich(a.KV_Angabe, b.KV_Angabe) && a.Tabelle == b.Tabelle;
}

} // namespace bitgleich
