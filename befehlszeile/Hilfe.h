#pragma once

#include <string>

namespace brivano::befehlszeile {

// The text of --help, in German like the program.
std::string hilfetext();

} // namespace brivano::befehlszeile
