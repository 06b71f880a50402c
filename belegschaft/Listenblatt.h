#pragma once

#include "tabelle/Tabellenleser.h"

#include <functional>
#include <string_view>

namespace brivano::belegschaft {

// The rows of a workforce list (tabelle::zeilenLesen): of the sheet `blatt`, or without one of
// the sheet "Eingaben" where a workbook has it (tabelle::eingabenblatt: the program's own
// workbooks hold the examples' inputs there), else of its first sheet. The command line's batch
// and the window's list read a file alike. Returns the sheet it read by name: `blatt`, or
// "Eingaben"; empty for the first sheet.
std::string_view listenzeilenLesen(std::string_view inhalt, std::string_view blatt,
                                   const std::function<void(tabelle::Tabellenzeile&&)>& zeile);

} // namespace brivano::belegschaft
