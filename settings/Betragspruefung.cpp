#include "Betragspruefung.h"

#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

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
