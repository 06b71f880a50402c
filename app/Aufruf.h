#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brivano {

// The text of `brivano --help`, in German like the program; its manual page is made from it.
std::string fensterHilfetext();

// What the window program answers before a window toolkit starts, so that it needs no display:
// --version and --help (-h) print their text to `aus` and give the exit code. Every other
// argument, up to "--", which ends the options, is Qt's; then the result is empty.
std::optional<int> aufrufBeantworten(std::span<const std::string_view> argumente,
                                     std::ostream& aus);

// The files to open in the window "Belegschaft" at start: the arguments Qt left that are no
// option, and every one after "--".
std::vector<std::string> belegschaftsdateien(std::span<const std::string_view> argumente);

} // namespace brivano
