#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

namespace brivano {

// The inputs of one calculation: the two fields of the main window and the settings that are
// converted from texts. `keine` while a failure has not yet been traced to an input.
enum class Eingabe {
    keine,
    Stundenreduktion,
    Bruttomonatsentgelt,
    Steuerklasse,
    Kindfrei,
    Kirche,
    KV_Beitrag,
    Freibetrag,
    Einmal,
    Summe_Einmal,
};

// Why a calculation failed.
enum class Grund {
    keineZahl,         // a text that is no number (empty, letters, dots, exponents)
    ausserhalbBereich, // a number too large for a double, or a whole number outside 16 bits
    ausserhalbListe,   // a whole number outside the values a table holds (a tax class of 7)
    ueberlauf,         // a figure that became infinite on the way
};

// Every failure of a calculation. The engines never handle it themselves; the calculation flow
// catches it, stops silently and hands it on, so a front end can name the input at fault.
class Rechenfehler : public std::runtime_error {
public:
    Rechenfehler(Grund grund, const std::string& was, Eingabe eingabe = Eingabe::keine)
        : std::runtime_error(was), grund_(grund), eingabe_(eingabe) {}

    Grund grund() const { return grund_; }
    Eingabe eingabe() const { return eingabe_; }

    // Traces the failure to `eingabe`, unless a conversion nearer to it already did.
    void zuordnen(Eingabe eingabe) {
        if (eingabe_ == Eingabe::keine) {
            eingabe_ = eingabe;
        }
    }

private:
    Grund grund_;
    Eingabe eingabe_;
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
