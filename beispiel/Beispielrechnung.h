#pragma once

#include "Eingabe.h"
#include "berechnung/Berechnung.h"
#include "engines/lohnsteuer/Abgaben.h"
#include "zahltext/Rechenfehler.h"

#include <bitset>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brivano {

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

// What one line of a workforce gave: the example's results, or why it has none.
struct Zeilenausgang {
    Rechenergebnis ergebnis;
    // After a failure: the name of the input at fault (eingabefelder()), empty where the line
    // as a whole is wrong, and the batch's words for it.
    std::string_view spalte;
    std::string text;
};

// Computes the lines of a workforce one after the other, each from `basis` with the cells it
// gives: the batch of the command line and the window's list both, so that a line gives the same
// figures, and fails with the same words, wherever it is computed. Keeps one input and one
// Rechenvorrat across lines; not shared between threads.
class Zeilenrechnung {
public:
    explicit Zeilenrechnung(const Beispieleingabe& basis) : basis_(basis), eingabe_(basis) {}

    // `zellen` stand in the columns `spalten`; an empty cell takes the value of `basis`.
    // Afterwards eingabe() holds the example as computed. A column left out (nullptr) may stand
    // only in a line of another width than `spalten`, which is refused as such.
    Zeilenausgang rechnen(std::span<const Eingabefeld* const> spalten,
                          std::span<const std::string_view> zellen);

    const Beispieleingabe& eingabe() const { return eingabe_; }

private:
    const Beispieleingabe& basis_;
    Beispieleingabe eingabe_; // set back to `basis` before each line, keeping its strings' storage
    std::bitset<32> gesetzt_; // the inputs whose cells the line before gave, by place
    Rechenvorrat vorrat_;
};

} // namespace brivano
