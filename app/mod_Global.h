#pragma once

#include "engines/lohnsteuer/Abgaben.h"

#include <string>

// The program-wide values: the deductions of the latest wage-tax run, which the export reads,
// and the donation notice, which the main window builds at load and the About dialog shows.
namespace brivano::mod_Global {

extern brivano::Abgaben Abgaben;
extern std::string Infotext; // lines joined by single carriage returns, as the program keeps them

} // namespace brivano::mod_Global
