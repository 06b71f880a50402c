#pragma once

#include "beispiel/Beispielrechnung.h"
#include "engines/lohnsteuer/Abgaben.h"

#include <string>

namespace brivano::befehlszeile {

// The result fields under their captions in the window, then the deductions under the
// column names of ABGABEN.txt; UTF-8, one line each.
std::string ergebnistext(const Beispieleingabe& eingabe, const Abgaben& abgaben);

} // namespace brivano::befehlszeile
