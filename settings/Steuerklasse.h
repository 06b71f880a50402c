#pragma once

#include <string_view>

namespace brivano {

// The tax class of the settings as a number 1..6. Throws Rechenfehler, naming the class, for an
// empty list, a text that is no number or a class the tables do not hold; both engines read the
// class through here, so that neither fails on it halfway through a run.
int steuerklasseLesen(std::string_view text);

} // namespace brivano
