#pragma once

#include "export/Dateipaar.h"

#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brivano::tabelle {

// How the fields of a column go into the workbook.
enum class Spaltenart {
    text,   // always a text cell, whatever it looks like ("=1+1", "007", "12.3.")
    zahl,   // a numeric cell when the field is a German number (textAlsZahl), else a text cell
    betrag, // the same with two decimals shown, and the column's sum under the rows
};

struct Spalte {
    std::string kopf;
    Spaltenart art = Spaltenart::text;
};

// One kind of sheet: its name and columns. Rows beyond what one sheet holds continue on
// "NAME (2)", "NAME (3)" and so on, each with the header and its own sum row.
struct Blattart {
    std::string name;
    std::vector<Spalte> spalten;
};

// Why the workbook was not written, or its rows not read; nothing of it is left on disk. The
// text is the reason; `datei` the file at fault as it was given, for the caller to show.
class Mappenfehler : public std::runtime_error {
public:
    Mappenfehler(std::string datei, const std::string& grund)
        : std::runtime_error(grund), datei_(std::move(datei)) {}
    const std::string& datei() const { return datei_; }

private:
    std::string datei_;
};

// The rows a sheet of the file format holds, the header and the sum row among them.
inline constexpr std::size_t zeilenEinesBlatts = 1048576;

// A workbook written row by row in constant memory: each sheet's header bold and frozen, an
// autofilter over its rows, the columns as wide as their longest text, and under the money
// columns a sum row of real SUM formulas. Numbers are written in the file format's own form
// whatever the process's locale. It is written to a file without a name in the target's folder
// and put in place only when complete (Mappendatei: symlinks written through, the target's
// permissions kept, a read-only target refused); a failure, or a workbook never closed, leaves
// no file. The library's own English messages never reach standard error.
class Mappe {
public:
    // Throws Mappenfehler when the target is refused or the file cannot be created.
    // `zeilenJeBlatt` and `zugriffe` only for tests: of more than one sheet, of a failing disk.
    Mappe(std::string ziel, std::vector<Blattart> blaetter,
          std::size_t zeilenJeBlatt = zeilenEinesBlatts,
          Dateizugriffe& zugriffe = systemzugriffe());
    ~Mappe();
    Mappe(const Mappe&) = delete;
    Mappe& operator=(const Mappe&) = delete;

    // One row of the sheet kind `blatt`, its fields in UTF-8 in the order of the columns.
    void zeile(std::size_t blatt, std::span<const std::string_view> felder);

    // Writes the sum rows and the file, and renames it into place. Throws Mappenfehler.
    void abschliessen();

private:
    struct Zustand;
    std::unique_ptr<Zustand> zustand_;
};

} // namespace brivano::tabelle
