#pragma once

#include "Zusatzfenster.h"

#include <QString>

namespace brivano {

// Where the module of both windows lies, the first of these that exists: beside the running
// program as installed (<bin>/../<lib>/brivano/), where the build installs it, and for a program
// in the build tree that tree's own. `programm` is the running program's path; "" when none
// exists.
QString zusatzmodul(const QString& programm);

// The Zusatzfabrik of the program: loads the module at `pfad` on its first call and builds each
// handle with it; the module stays loaded for the rest of the run.
Zusatzfabrik modulfabrik(QString pfad);

} // namespace brivano
