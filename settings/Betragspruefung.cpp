#include "Betragspruefung.h"

#include "Rechenfehler.h"
#include "Zahltext.h"

#include <cmath>

namespace brivano {

std::string gepruefterBetrag(std::string_view text) {
    try {
        if (std::floor(textZuZahl(text)) != 0) {
            return std::string(text);
        }
    } catch (const Rechenfehler&) {
    }
    return "0";
}

} // namespace brivano
