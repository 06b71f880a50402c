#pragma once

#include "Tabellenleser.h"
#include "Zeilenprotokoll.h"

#include <string>
#include <string_view>

namespace brivano::tabelle {

// Reads the sheet `blatt` of the workbook or CSV text `inhalt` in the program
// brivano-tabellenleser and hands the rows it gives to `ziel` here, in their order. liborcus
// stops the whole process on some broken packages (an assertion in the Debian build) and writes
// notes of its own to stdout and stderr; in a program of its own neither reaches the caller.
// That program is started fresh (posix_spawn), never forked from this one: a fork beside other
// threads can leave the child waiting for ever on a lock one of them held. A Tabellenfehler of
// the program is thrown here again, a lack of memory as std::bad_alloc, a program that died as
// Tabellenfehler (Art::format), a missing program as Tabellenfehler (Art::lesen).
void abgeschirmtLesen(std::string_view inhalt, std::string_view blatt, const Zeilenziel& ziel);

// Where the reading program lies, the first of these that exists: beside the running program
// as installed (<bin>/../libexec/brivano/), where the build installs it, and for a program in
// the build tree that tree's own. `programm` is /proc/self/exe resolved; "" when none exists.
std::string leseprogramm(const std::string& programm);

} // namespace brivano::tabelle
