#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

namespace brivano {

// Every failure of a calculation: a text that is no number, a value out of range, an overflow.
// The engines never handle it themselves; the calculation flow catches it and stops silently.
class Rechenfehler : public std::runtime_error {
public:
    explicit Rechenfehler(const std::string& was) : std::runtime_error(was) {}
};

[[noreturn]] void ueberlauf(const char* wo);

// Infinity or NaN must never travel on as a figure: they stand for an overflow.
inline double endlich(double wert, const char* wo) {
    if (!std::isfinite(wert)) [[unlikely]] {
        ueberlauf(wo);
    }
    return wert;
}

} // namespace brivano
