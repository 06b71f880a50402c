#pragma once

#include <string>
#include <string_view>

namespace brivano::befehlszeile {

// Whether a batch file must be read as a spreadsheet: a zip package (.xlsx, .ods), or text whose
// first line is split by ";" or "," and not by TAB (CSV). `anfang`: the file's first bytes.
bool alsTabelleLesen(std::string_view anfang);

// The rows of a spreadsheet as the lines of a TAB batch: the first row is the header line, each
// further row a line of the same number, so that reports name the row the clerk sees. Every cell
// gives its text (tabelle::zeilenLesen); TABs, line ends and other control characters in a cell
// become blanks. A row with a cell that gives no text (a date) becomes a refusal line:
// abgelehnteZelle, the column from 0, a TAB and the reason. Throws Aufruffehler for a sheet
// that is not there or a file that is no spreadsheet, EinAusgabefehler when it cannot be read.
inline constexpr char abgelehnteZelle = '\x1B';
std::string tabelleAlsStapel(const std::string& pfad, std::string_view blatt,
                             std::string_view quelle);

} // namespace brivano::befehlszeile
