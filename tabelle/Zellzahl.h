#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brivano::tabelle {

// The German number text of a numeric cell as a clerk typed it: decimal comma, no thousands
// separator, at most 10 decimals and 15 significant digits, so that the noise a spreadsheet
// formula leaves in the last bits (0.1 + 0.2) is rounded away: 2500.5 gives "2500,5".
std::string zahlAlsText(double wert);

// The same text by rounding to the decimals allowed, for every value: what zahlAlsText gives
// by a faster way where it can.
std::string zahlAlsTextGerundet(double wert);

// A field of the example files that holds a German number ("-12", "1354,2", "0,05"), as a
// number for a numeric cell; nothing for any other text, which stays a text cell.
std::optional<double> textAlsZahl(std::string_view text);

} // namespace brivano::tabelle
