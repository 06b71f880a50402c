#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brivano {

// An amount as the program's views show it: rounded to cents and written with two decimals
// in the German form ("5,05", "-419,55", "1662,80"), so that a sum's binary rest
// ("5,05000000000001") never reaches the user and the figures of a column line up. A text that
// is no number (a cause, an empty cell) stays as it is. The fields of the main window and the
// files keep the rules' own text.
std::string alsBetrag(std::string_view zahltext);

// A count with a point between the thousands, as a German reader expects it in a sentence
// ("100.000 Beschäftigte").
std::string alsAnzahl(std::size_t anzahl);

} // namespace brivano
