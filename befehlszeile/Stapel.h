#pragma once

#include "Zeilenausgabe.h"
#include "beispiel/Eingabe.h"
#include "beispiel/Spaltenkopf.h"

#include <cstddef>
#include <istream>
#include <ostream>
#include <span>
#include <string_view>

namespace brivano::befehlszeile {

struct Stapelbilanz {
    std::size_t gerechnet = 0;   // examples written
    std::size_t gescheitert = 0; // lines reported on `fehler`
};

// Reads a tab-separated batch: the first line names the columns (read by kopfDeuten, with the
// user's `vorgaben` first; a column left out by one is read past), every further line is one
// example; an empty line is skipped, and so is a
// CR before the line end. A column missing from the file, or an empty cell, takes its value from
// `basis`. A line that cannot be computed is reported on `fehler` with its line number and the
// column at fault, and the batch goes on. Throws Aufruffehler for a header line that cannot
// be used, before any output is opened. `quelle` names the input in the reports; the lines go
// where `wahl` says, `aus` being the standard output. With `threads` above 1 the batch runs on
// that many threads, one reading and writing, the others computing; the output is the same byte
// for byte, reports included. `abZeile` (from 2): the lines before it are read past, for a batch
// continued where a failure stopped it. Throws EinAusgabefehler when reading or writing fails or
// memory runs out; for a folder its text says which lines stand in both files. `ausTabelle`: the
// lines are the rows of a spreadsheet as tabelleAlsStapel gives them.
Stapelbilanz stapelRechnen(std::istream& ein, std::string_view quelle, const Beispieleingabe& basis,
                           const Zeilenwahl& wahl, std::size_t threads, std::size_t abZeile,
                           std::ostream& aus, std::ostream& fehler, bool ausTabelle = false,
                           std::span<const Spaltenvorgabe> vorgaben = {});

} // namespace brivano::befehlszeile
