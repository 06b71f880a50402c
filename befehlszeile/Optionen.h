#pragma once

#include "Zeilenausgabe.h"
#include "beispiel/Eingabe.h"
#include "beispiel/Spaltenkopf.h"
#include "berechnung/Klassenvergleich.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brivano::befehlszeile {

enum class Modus {
    beispiel,
    verlauf,
    klassenvergleich,
    stapel,
    satztabelle,
    hilfe,
    version,
    beispiele, // the saved examples of a folder as a workbook
    zellen,    // the cells of a spreadsheet as the batch reads them
};

// What one call of the program is to do.
struct Auftrag {
    Modus modus = Modus::beispiel;
    Beispieleingabe eingabe = startzustand(); // for a batch: the values of missing columns
    Zeilenwahl zeilen;                        // TSV instead of the readable result
    std::string stapeldatei;                  // "-" for stdin
    std::string blatt;                        // the sheet of a spreadsheet batch; empty: the first
    std::vector<Spaltenvorgabe> spalten;      // --spalte: columns mapped or left out
    std::string zellendatei;                  // --zellen: the spreadsheet to show
    std::string beispielordner;               // --beispiele: the folder of KUG.txt and ABGABEN.txt
    bool details = false;    // one example: both wage-tax runs and the allowance lines as well
    std::size_t threads = 0; // for a batch; 0 until given: one per core
    std::size_t abZeile = 0; // for a batch: its first line to compute; 0 until given: line 2
    Ehegatte ehegatte;       // --klassenvergleich: the spouse's gross and church tax, if given
};

// Reads the arguments after the program's name. Options are "--name WERT" or "--name=WERT";
// "--" ends them, and since the program takes no other arguments, nothing may follow it.
// Throws Eingabefehler for a bad value of an example input (completed with vervollstaendigen
// for a single example) and Aufruffehler for everything else that is wrong with the call.
Auftrag auftragLesen(std::span<const std::string_view> argumente);

// True when an output of the records is chosen (stdout, a folder or a workbook).
bool tsvGewaehlt(const Zeilenwahl& zeilen);

} // namespace brivano::befehlszeile
