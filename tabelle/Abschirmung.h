#pragma once

#include "Tabellenleser.h"

#include <functional>

namespace brivano::tabelle {

using Zeilenziel = std::function<void(Tabellenzeile&&)>;

// Runs `lesen` in a child process of its own and hands the rows it gives to `ziel` here, in
// their order. liborcus stops the whole process on some broken packages (an assertion in the
// Debian build) and writes notes of its own to stdout and stderr; in the child neither reaches
// the caller. A Tabellenfehler of the child is thrown here again, a lack of memory as
// std::bad_alloc, a child that died as Tabellenfehler (Art::format).
// False in a build with AddressSanitizer, which reads in the process itself.
bool liestImKind();

void abgeschirmtLesen(const std::function<void(const Zeilenziel&)>& lesen, const Zeilenziel& ziel);

} // namespace brivano::tabelle
