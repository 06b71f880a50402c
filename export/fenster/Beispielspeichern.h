#pragma once

#include "Speicherumgebung.h"
#include "berechnung/Berechnung.h"
#include "engines/lohnsteuer/Abgaben.h"
#include "export/Dateipaar.h"
#include "settings/Steuereinstellungen.h"

namespace brivano {

// "Beispiel speichern": asks for the name and appends one line to KUG.txt and one to
// ABGABEN.txt in the program's folder (header lines first when KUG.txt is missing), both or
// neither and on disk, then tells the user where they are. `rechnung` is the main window's,
// with the texts its fields show at this moment (the amount paid out may have been typed over).
// Writes nothing when the latest calculation did not complete, since the figures and `abgaben`
// would then belong to different calculations.
void beispielSpeichern(const Rechnung& rechnung, const Steuereinstellungen& einstellungen,
                       const Abgaben& abgaben, Speicherumgebung& umgebung,
                       Dateizugriffe& zugriffe = systemzugriffe());

} // namespace brivano
