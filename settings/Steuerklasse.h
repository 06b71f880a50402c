#pragma once

#include <string_view>

namespace brivano {

// steuerklasseLesen for every text but the plain digits 1..6.
int steuerklasseAllgemein(std::string_view text);

// The tax class of the settings as a number 1..6. Throws Rechenfehler, naming the class, for an
// empty list, a text that is no number or a class the tables do not hold; both engines read the
// class through here, so that neither fails on it halfway through a run. The lists' one digit
// is read inline: both engines read the class of every calculation.
inline int steuerklasseLesen(std::string_view text) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '6') {
        return text[0] - '0';
    }
    return steuerklasseAllgemein(text);
}

} // namespace brivano
