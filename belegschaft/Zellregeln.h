#pragma once

#include "beispiel/Eingabe.h"
#include "tabelle/Tabellenleser.h"

#include <string>

namespace brivano::belegschaft {

// What a spreadsheet's cell gives the input of its column: the text the input reads, or why the
// cell gives none (`grund` not empty). One rule for the command line's batch and the window's
// list, so a cell is taken, or refused, alike in both:
// - a number of any format by its value; one shown as a percentage only in the church-tax
//   column, as its percent figure (9 % gives "9"), elsewhere refused;
// - a truth value as "ja"/"nein" in a yes/no column, elsewhere refused;
// - a text in a money column that holds a German amount with thousands points or a trailing
//   "€"/"EUR" ("3.100,00 €") as that amount ("3100,00"); any other text as it stands, for the
//   input's own check; in the church-tax column a text "9%" or "9 %", as a CSV saves a
//   percentage, as its percent figure;
// - dates and times, error values (with the error) and formulas without a stored result
//   refused.
// A column that feeds no input (`feld` nullptr) takes every cell: it is left out.
struct Zelleingabe {
    std::string text;
    std::string grund;
};
Zelleingabe zelleingabe(const tabelle::Zelle& zelle, const Eingabefeld* feld);

} // namespace brivano::belegschaft
