#pragma once

#include "beispiel/Eingabe.h"
#include "tabelle/Tabellenleser.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brivano::belegschaft {

// A clerk's list often ends with a row of totals under the money columns. It is no employee:
// computed, it would give figures for a gross of the whole staff, or be refused as a number out
// of range. The last non-empty row of a spreadsheet is such a row when its name reads "Summe",
// "Summen", "Gesamt", "Gesamtsumme" or "Total" (in any case), or when its gross cell is a SUM
// formula over other rows (tabelle::istSumme).
bool istSummenname(std::string_view name);

// The columns that tell a totals row: those of the name and of the gross among `spalten` (the
// inputs of a header's columns, nullptr for a column left out).
struct Summenspalten {
    std::optional<std::size_t> name;
    std::optional<std::size_t> brutto;
};
Summenspalten summenspalten(std::span<const Eingabefeld* const> spalten);

// Whether the last row, with `zellen` as read, is a totals row.
bool istSummenzeile(const Summenspalten& spalten, std::span<const tabelle::Zelle> zellen);

// The notice for a totals row left out, the same on the command line and in the window.
std::string summenzeilenhinweis(std::size_t zeile);

} // namespace brivano::belegschaft
