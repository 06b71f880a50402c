/*
 * Decides which text an amount field keeps, turning a failed conversion into "0".
 */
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
    // -0,5 rounds down to -1, so it stays as typed.
    return std::floor(zahl) != 0 ? text : "0";
}

} // namespace brivano
