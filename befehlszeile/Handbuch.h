#pragma once

#include <string>
#include <string_view>

namespace brivano::befehlszeile {

// What a manual page says beside the text of --help.
struct Seitenkopf {
    std::string_view programm;    // "brivano-rechner"
    std::string_view bezeichnung; // the line after the name in BEZEICHNUNG
    std::string_view version;     // "1.0.4"
    std::string_view datum;       // the version's date from the changelog, "2026-12-24"
    std::string_view siehe;       // SIEHE AUCH: the other page, "brivano"
};

// A program's manual page (section 1) in roff, made from the text of its --help, so that the
// two never disagree; SIEHE AUCH closes it. It reads the help text's layout:
// - a line at the left margin ending in ":" opens a section, titled by its words before " (";
//   a part in brackets becomes the section's first paragraph;
// - the lines of the first section (the calls) stand as they are;
// - other text at the left margin is the description;
// - an indented line followed by a deeper indented one names an item (an option), the deeper
//   lines describe it; "WERT  Text" (two blanks after the first word) is an item with its
//   text on the same line (the exit codes);
// - any other indented line is a paragraph; an empty line ends a paragraph.
std::string handbuchseite(std::string_view hilfetext, const Seitenkopf& kopf);

// The build's tool: writes the page for `kopf` with version and date from the arguments
// "VERSION DATUM DATEI"; returns the exit code.
int handbuchSchreiben(int argc, char** argv, std::string_view hilfetext, Seitenkopf kopf);

} // namespace brivano::befehlszeile
