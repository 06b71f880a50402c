#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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
// what() reads "<was>: <text>", or `was` alone when no text is at fault; a front end that shows
// the failure takes `was()` and `text()` apart, so that it can escape the text someone typed.
class Rechenfehler : public std::runtime_error {
public:
    // A failure that lies in no text: an overflow, a tax class outside the table.
    Rechenfehler(Grund grund, const std::string& was, Eingabe eingabe = Eingabe::keine)
        : std::runtime_error(was), grund_(grund), eingabe_(eingabe) {}

    // A text that could not be used, kept as it was given (it may be empty).
    Rechenfehler(Grund grund, const std::string& was, std::string_view text,
                 Eingabe eingabe = Eingabe::keine)
        : std::runtime_error(was + ": " + std::string(text)), grund_(grund), eingabe_(eingabe),
          wasLaenge_(was.size()), text_(text) {}

    Grund grund() const { return grund_; }
    Eingabe eingabe() const { return eingabe_; }

    // What went wrong, without the text at fault.
    // Its length is kept, since what() ends at the first NUL of a text at fault.
    std::string_view was() const {
        return text_ ? std::string_view(what(), wasLaenge_) : std::string_view(what());
    }

    // The text at fault; none where the failure lies in no text.
    const std::optional<std::string>& text() const { return text_; }

    // Traces the failure to `eingabe`, unless a conversion nearer to it already did.
    void zuordnen(Eingabe eingabe) {
        if (eingabe_ == Eingabe::keine) {
            eingabe_ = eingabe;
        }
    }

private:
    Grund grund_;
    Eingabe eingabe_;
    std::size_t wasLaenge_ = 0;
    std::optional<std::string> text_;
};

[[noreturn]] void ueberlauf(const char* wo);

// Throws Rechenfehler(Grund::ausserhalbListe, was, eingabe). Out of line like ueberlauf: the
// engines call their checks millions of times in a batch, and a failure built in place would
// give each of them the exception's string on its stack, which a hardened build guards on
// every call.
[[noreturn]] void ausserhalbListe(const char* was, Eingabe eingabe = Eingabe::keine);

// Infinity or NaN must never travel on as a figure: they stand for an overflow.
inline double endlich(double wert, const char* wo) {
    if (!std::isfinite(wert)) [[unlikely]] {
        ueberlauf(wo);
    }
    return wert;
}

} // namespace brivano
