#pragma once

#include "beispiel/Eingabe.h"
#include "export/Dateiformat.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brivano::seite {

// A row of the list that gave no example: its line in the file, the input at fault (empty
// where the row as a whole is wrong) and the batch's words for it.
struct Listenfehler {
    std::size_t zeile = 0;
    std::string spalte;
    std::string text;
};

// What computing a workforce list gave: the data lines of both files in the order of the rows,
// the rows that failed, and the sums of the result fields over the rows computed, in cents.
struct Listenergebnis {
    std::string kopffehler; // the file or its header cannot be used; rows before it stay
    std::string kug;
    std::string abgaben;
    std::size_t gerechnet = 0;
    std::vector<Listenfehler> fehler;
    long long BME_OUT_2 = 0;
    long long KUG_OUT = 0;
    long long VOLL_NETTO = 0;
    long long ETV_NETTO = 0;
    long long Ueberweisung = 0;
    long long NETTOVERLUST = 0;
};

// Computes the rows of a CSV file or of the TAB list of the batch, told by content (the first
// row names the inputs, every further row is one example; a line that is not UTF-8 is read as
// Windows-1252), each from `basis` with its cells as the batch computes it (Zeilenrechnung),
// and writes the data lines in `format`. A workbook is refused in `kopffehler`.
Listenergebnis listeRechnen(std::string_view inhalt, const Beispieleingabe& basis,
                            Dateiformat format);

} // namespace brivano::seite
