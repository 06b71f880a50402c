#pragma once

#include <string>

namespace brivano::rechner {

// The text of --help, in German like the program.
std::string hilfetext();

} // namespace brivano::rechner
