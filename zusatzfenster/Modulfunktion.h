#pragma once

#include "Zusatzfenster.h"

namespace brivano {

// The module's one function, as the program looks it up: the handle for a main window, for
// the caller to delete; nullptr when it could not be built.
using Modulfunktion = Zusatzfenster* (*)(const Zusatzumgebung*) noexcept;
inline constexpr const char* modulfunktionsname = "brivano_zusatzfenster";

} // namespace brivano
