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
// Inline: a batch checks four amounts a line, most of them "0".
inline std::optional<std::string_view> betragAusZiffern(std::string_view text) {
    // A single digit, the commonest amount ("0"), stays as it is.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        return text;
    }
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
