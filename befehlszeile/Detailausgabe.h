#pragma once

#include "berechnung/Details.h"

#include <string>
#include <vector>

namespace brivano::befehlszeile {

// --details: the deductions of both wage-tax runs with their difference, then the allowance
// step by step; aligned columns, UTF-8, starting with an empty line to part it from the
// example's output above.
std::string detailtext(const Details& details);

// --verlauf: one TAB-separated line per hours cut (cut, hours worked, reduced gross,
// allowance, net pay for the hours worked, amount paid out, net loss), the header line first
// when `kopf`; UTF-8 and LF.
std::string verlaufstext(const std::vector<Verlaufspunkt>& verlauf, bool kopf);

} // namespace brivano::befehlszeile
