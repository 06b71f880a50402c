#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brivano {

// The text an amount field of the settings holds after an edit: "0" for a text that is no
// number and for a number that rounds down to 0 (0 up to but not including 1); any other
// text stays as typed ("1500", "12,5", "-3", "007").
std::string gepruefterBetrag(std::string_view text);

// gepruefterBetrag for a text that is a number, read already as `zahl`: "0" where `zahl` rounds
// down to 0, else the text as typed (a view of `text`), for a caller that copies it into a field.
std::string_view gepruefterBetrag(std::string_view text, double zahl);

// gepruefterBetrag for the commonest form of an amount in a list, digits alone ("0", "1800"),
// without reading it as a number: such a text is 0 only where every digit is; nothing for a
// text of another form, which gepruefterBetrag reads as a number.
std::optional<std::string_view> betragAusZiffern(std::string_view text);

} // namespace brivano
