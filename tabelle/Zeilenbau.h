#pragma once

#include "Tabellenleser.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace brivano::tabelle {

// The most rows and columns a spreadsheet program keeps (column XFD).
inline constexpr std::size_t hoechstensZeilen = 1048576;
inline constexpr std::size_t hoechstensSpalten = 16384;

// A column's letters: 0 gives "A", 26 "AA".
std::string spaltenname(std::size_t spalte);

// Where a cell lies, for a message: `Blatt "Januar", Zeile 7, Spalte B`.
std::string zellort(std::string_view blatt, std::size_t zeile, std::size_t spalte);

// A refusal of the file at a cell: Tabellenfehler (Art::format) with the cell's place.
[[noreturn]] void zellfehler(std::string_view blatt, std::size_t zeile, std::size_t spalte,
                             const std::string& grund);

// A cell address in A1 notation as a sheet gives it ("B7"): row from 1, column from 0. False for
// anything else; a column beyond XFD or a row beyond the last is refused (zellfehler) before
// any cell is made for it.
bool a1Lesen(std::string_view adresse, std::string_view blatt, std::size_t& zeile,
             std::size_t& spalte);

// The text without the blanks and line ends around it.
std::string_view ohneLeerraum(std::string_view text);

// A number as a workbook stores it ("2500", "0.09", "1E-3", blanks and line ends around it
// allowed); false for anything else and for a value beyond what a double holds ("1e400").
bool zahlLesen(std::string_view text, double& wert);

// Gathers the cells of one row and hands the row on: its cells up to the last one that is not
// empty, and nothing for a row without such a cell. The rows handed on may hold, all together,
// at most a quarter as many cells (empty ones before the last included) as the sheet's XML has
// bytes, and a million more: a file of short rows that each reach far right would otherwise
// make a small file cost without bound.
class Zeilenbau {
public:
    Zeilenbau(const std::function<void(Tabellenzeile&&)>& ziel, std::size_t teilgroesse)
        : ziel_(ziel), hoechstensZellen_(teilgroesse / 4 + (std::size_t{1} << 20)) {}

    // The cell in column `spalte` (from 0, below hoechstensSpalten) of the row being built.
    Zelle& zelle(std::size_t spalte) {
        if (zellen_.size() <= spalte) {
            zellen_.resize(spalte + 1);
        }
        return zellen_[spalte];
    }

    std::size_t breite() const { return zellen_.size(); }
    bool leer() const;
    std::size_t gefuellt() const; // cells that are not empty

    // Hands the row over as row `nummer`, `mal` times in a row (an .ods row repeated), and
    // starts the next; false, with nothing handed over, when the rows would hold more cells
    // than allowed.
    [[nodiscard]] bool abgeben(std::size_t nummer, std::size_t mal = 1);

    // Why abgeben refused.
    static constexpr const char* zuBreit =
        "mehr Zellen (auch leere vor der letzten gefüllten einer Zeile), als eine Datei dieser "
        "Größe haben kann";

private:
    const std::function<void(Tabellenzeile&&)>& ziel_;
    std::vector<Zelle> zellen_;
    std::size_t hoechstensZellen_;
    std::size_t gesamt_ = 0;
};

} // namespace brivano::tabelle
