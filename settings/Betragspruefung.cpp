#include "Betragspruefung.h"

#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <cmath>

namespace brivano {

std::string gepruefterBetrag(std::string_view text) {
    try {
        return std::string(gepruefterBetrag(text, textZuZahl(text)));
    } catch (const Rechenfehler&) {
    }
    return "0";
}

std::string_view gepruefterBetrag(std::string_view text, double zahl) {
    return std::floor(zahl) != 0 ? text : "0";
}

std::optional<std::string_view> betragAusZiffern(std::string_view text) {
    // Up to 15 digits a text is read exactly, as the whole number it spells.
    if (text.empty() || text.size() > 15) {
        return std::nullopt;
    }
    bool null = true;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        null = null && c == '0';
    }
    return null ? std::string_view("0") : text;
}

} // namespace brivano
