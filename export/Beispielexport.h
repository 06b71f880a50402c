#pragma once

#include "Abgaben.h"
#include "Berechnung.h"
#include "Speicherumgebung.h"
#include "Steuereinstellungen.h"

#include <QString>

namespace brivano {

// "Beispiel speichern": asks for the name and appends one line to KUG.txt and one to
// ABGABEN.txt in the program's folder (header lines first when KUG.txt is missing), then
// tells the user where they are. `ueberweisung` is the current text of the amount-paid-out
// field, which the user may have typed over; everything else is read from `rechnung` as the
// latest calculation left it. Writes nothing when that calculation did not complete, since
// the figures and `abgaben` would then belong to different calculations.
void beispielSpeichern(const Rechnung& rechnung, const QString& ueberweisung,
                       const Steuereinstellungen& einstellungen, const Abgaben& abgaben,
                       Speicherumgebung& umgebung);

} // namespace brivano
