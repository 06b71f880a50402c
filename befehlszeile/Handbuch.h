#pragma once

#include <string>
#include <string_view>

namespace brivano::befehlszeile {

// The manual page brivano-rechner(1) in roff, made from the text of --help, so that the two
// never disagree. It reads the help text's layout:
// - a line at the left margin ending in ":" opens a section, titled by its words before " (";
//   a part in brackets becomes the section's first paragraph;
// - the lines of the first section (the calls) stand as they are;
// - other text at the left margin is the description;
// - an indented line followed by a deeper indented one names an item (an option), the deeper
//   lines describe it; "WERT  Text" (two blanks after the first word) is an item with its
//   text on the same line (the exit codes);
// - any other indented line is a paragraph; an empty line ends a paragraph.
std::string handbuchseite(std::string_view hilfetext, std::string_view version);

} // namespace brivano::befehlszeile
