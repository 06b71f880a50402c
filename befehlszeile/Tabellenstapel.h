#pragma once

#include "beispiel/Spaltenkopf.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brivano::befehlszeile {

// Whether a batch file must be read as a spreadsheet: a zip package (.xlsx, .ods), or text whose
// first line is split by ";" or "," and not by TAB (CSV). `anfang`: the file's first bytes.
bool alsTabelleLesen(std::string_view anfang);

// Refuses a file that is no workbook and holds bytes no text holds (a picture, a program) with
// EinAusgabefehler "QUELLE: ist keine Tabelle: <reason>", the window's words
// (belegschaft::keinText); `anfang`: the file's first bytes, 64 KiB tell. An empty file passes:
// the batch refuses it for its missing header, --zellen shows no row.
void keinTextAbweisen(std::string_view anfang, std::string_view quelle);

// What reading a spreadsheet found beside its lines.
struct Tabellenfund {
    std::string blatt; // the sheet read by name ("Eingaben", --blatt); empty for the first one
    std::optional<std::size_t> summenzeile; // the totals row left out
};

// The rows of a spreadsheet as the lines of a TAB batch: the first row is the header line, each
// further row a line of the same number, so that reports name the row the clerk sees. The rows
// are those belegschaft::listenzeilenLesen reads. Every cell gives the text of its column's input
// (belegschaft::zelleingabe, the header read by kopfDeuten with `vorgaben`); TABs, line ends and
// other control characters in a cell become blanks. A row with a cell that gives none (a date),
// or with a non-empty cell right of the header, becomes a refusal line: abgelehnteZelle, the
// column from 0, a TAB and the reason. A last row that is a
// clerk's totals row (belegschaft::istSummenzeile) is left out, and its number goes to
// `summenzeile`. Throws Aufruffehler for a sheet that is not there, EinAusgabefehler for a file
// that cannot be read or is no spreadsheet.
inline constexpr char abgelehnteZelle = '\x1B';
std::string tabelleAlsStapel(const std::string& pfad, std::string_view blatt,
                             std::string_view quelle, std::span<const Spaltenvorgabe> vorgaben = {},
                             Tabellenfund* fund = nullptr);

} // namespace brivano::befehlszeile
