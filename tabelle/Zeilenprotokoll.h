#pragma once

#include "Tabellenleser.h"

#include <functional>
#include <string>
#include <string_view>

namespace brivano::tabelle {

using Zeilenziel = std::function<void(Tabellenzeile&&)>;

// How the reading program hands the rows of a sheet to the program that started it: a row ('Z'),
// or how it ended ('E' done, 'F' Tabellenfehler, 'A' out of memory). Numbers as 8 bytes in the
// machine's order: both ends are built from this one piece of code.

// Runs `lesen` and writes each row it gives, and how it ended, to `fd`. False when a write
// failed.
bool zeilenSchreiben(int fd, const std::function<void(const Zeilenziel&)>& lesen);

// Hands the rows of what zeilenSchreiben wrote to `ziel` in their order, and throws as the
// reading ended: Tabellenfehler as it was thrown, std::bad_alloc for a lack of memory, and
// Tabellenfehler (Art::format, "... brach beim Lesen ab") for a text that breaks off.
void zeilenEmpfangen(std::string_view daten, const Zeilenziel& ziel);

// Everything left to read from `fd` (to its end or a failure of read()).
std::string allesLesen(int fd);

} // namespace brivano::tabelle
