#pragma once

#include "tabelle/Tabellenleser.h"

#include <functional>
#include <string_view>

namespace brivano::belegschaft {

// The sheet of the examples' inputs in the program's own workbooks: one column per input, the
// option names as its header, so that a saved workbook computed again gives the same figures.
inline constexpr std::string_view eingabenblatt = "Eingaben";

// The rows of a workforce list (tabelle::zeilenLesen): of the sheet `blatt`, or without one of
// the sheet "Eingaben" where a workbook has it, else of its first sheet. The command line's batch
// and the window's list read a file alike.
void listenzeilenLesen(std::string_view inhalt, std::string_view blatt,
                       const std::function<void(tabelle::Tabellenzeile&&)>& zeile);

} // namespace brivano::belegschaft
