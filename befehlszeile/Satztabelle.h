#pragma once

#include <string>
#include <vector>

namespace brivano::befehlszeile {

// The allowance rates KUG_Satz for one gross, cut to two decimals as the window cuts them:
// tax classes I/IV, II, III, V, VI at 67 % (with a child allowance), then the same at 60 %.
std::vector<std::string> satzzeile(int brutto, bool BBGZ_Ost);

// The table of allowance rates for every gross from 20 euros in steps of 20 up to the
// ceiling (5400 West, 4550 East; the East ceiling gets a last row of its own), one row per
// gross, laid out like the yearly official table.
std::string satztabelle(bool BBGZ_Ost);

} // namespace brivano::befehlszeile
