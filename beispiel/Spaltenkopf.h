#pragma once

#include "Eingabe.h"

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brivano {

// The caption an input has in the windows ("Bruttomonatsentgelt" for "brutto", "Sonderregel
// Pflegebeitrag Sachsen" for "sachsen"), as the workforce list heads its columns and "Spalten
// zuordnen" offers them; the name itself for a name that is no input.
std::string_view eingabetitel(std::string_view name);

// The input a header text names: the option's name with or without "--", or its caption
// (eingabetitel), in any case and with blanks around it; nullptr for a text that names none. A
// clerk's list is headed in the words of the window as often as in those of the command line.
const Eingabefeld* spaltenfeld(std::string_view kopf);

// Whether two header texts name one column: alike but for case and blanks around them.
bool gleicherKopf(std::string_view a, std::string_view b);

// What the user says of one column whose header the batch would not take: the input it feeds,
// or nullptr to leave it out ("--spalte KOPF=OPTION", "--spalte KOPF=").
struct Spaltenvorgabe {
    std::string kopf;
    const Eingabefeld* feld = nullptr;
};

// Reads "KOPF=OPTION" or "KOPF="; throws std::invalid_argument with the reason for a text
// without "=", an empty KOPF or an OPTION that names no input.
Spaltenvorgabe spaltenvorgabeLesen(std::string_view text);

// Why a header cannot be used: `spalte` from 0, or the header's width for a Spaltenvorgabe whose
// column the header does not have.
class Kopffehler : public std::runtime_error {
public:
    Kopffehler(std::size_t spalte, const std::string& text)
        : std::runtime_error(text), spalte_(spalte) {}
    std::size_t spalte() const { return spalte_; }

private:
    std::size_t spalte_;
};

// The input each column of `kopf` feeds, nullptr for one left out by a Spaltenvorgabe. A
// Spaltenvorgabe goes before the header's own meaning; its KOPF is compared as spaltenfeld
// compares; a column without a name (ohneKopf) gives nullptr too. Throws Kopffehler for a
// Spaltenvorgabe that no column of the header matches (a typo first), for a header without a
// single name, for a column whose name names no input and for an input fed by two columns.
std::vector<const Eingabefeld*> kopfDeuten(std::span<const std::string> kopf,
                                           std::span<const Spaltenvorgabe> vorgaben);

// A column whose header cell is empty (or blank) feeds no input, as a spacer column between the
// inputs does; `spalte` from 0, and a column right of the header's last one has no name either.
bool ohneKopf(std::span<const std::string> kopf, std::size_t spalte);

// Why a row with a non-empty cell in column `spalte` (from 0), which has no name in a header of
// `kopfbreite` columns, is refused: the cell belongs to no input, and dropping it unseen could
// drop a figure the clerk meant.
std::string zelleOhneKopf(std::size_t spalte, std::size_t kopfbreite);

// The texts a header may use, for a message that refuses one: indented lines, each after an
// LF, with the option names, then the captions in quotes.
std::string bekannteSpaltennamen();

} // namespace brivano
