#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string_view>

namespace brivano::befehlszeile {

// The whole command-line program over explicit streams: the arguments after the program's
// name, stdin (for "--stapel -"), stdout and stderr. Returns the exit code.
int ausfuehren(std::span<const std::string_view> argumente, std::istream& ein, std::ostream& aus,
               std::ostream& fehler);

} // namespace brivano::befehlszeile
