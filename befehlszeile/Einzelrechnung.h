#pragma once

#include "Eingabe.h"
#include "engines/lohnsteuer/Abgaben.h"
#include "zahltext/Rechenfehler.h"

#include <optional>
#include <string>

namespace brivano::befehlszeile {

struct Rechenergebnis {
    bool vollstaendig = false;
    Abgaben abgaben; // the run for the reduced gross, as the export reads it
    // After a failure: what went wrong, traced to the input at fault (eingabename).
    std::optional<Rechenfehler> fehler;
};

// Runs the window's calculation BERECHNEN on a completed example (vervollstaendigen), with the
// `vorrat` of a caller that computes many. A failure the window would pass over silently is
// described here, naming the input at fault.
Rechenergebnis rechnen(Beispieleingabe& eingabe, Rechenvorrat* vorrat = nullptr);

// The result fields under their captions in the window, then the deductions under the
// column names of ABGABEN.txt; UTF-8, one line each.
std::string ergebnistext(const Beispieleingabe& eingabe, const Abgaben& abgaben);

} // namespace brivano::befehlszeile
