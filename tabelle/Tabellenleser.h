#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brivano::tabelle {

// What a file is, decided by its content, never by its name: a zip package (a workbook, which
// the reading program tells apart as .xlsx or .ods); else text, which is CSV when its first line
// is split by ";" or "," and the TAB file of the program's batch otherwise.
enum class Dateiart { paket, csv, tab };

Dateiart dateiart(std::string_view inhalt);

// A cell that gives no text a clerk could have typed: a date, a truth value, an error value.
struct Zellfehler {
    std::size_t spalte = 0; // from 0
    std::string grund;
};

// One row of the sheet: its cells as texts, as the clerk typed them. A numeric cell gives the
// German number text of its value (zahlAlsText), a text cell its text, a formula cell its
// cached result; an empty cell gives "". Cells after the last filled one are not there.
struct Tabellenzeile {
    std::size_t nummer = 0; // as the spreadsheet numbers it, from 1
    std::vector<std::string> zellen;
    std::optional<Zellfehler> fehler; // the first cell of the row that gave no text
};

// Why nothing (more) could be read.
class Tabellenfehler : public std::runtime_error {
public:
    enum class Art {
        lesen,  // the file cannot be read
        format, // it is no spreadsheet that can be read, or it breaks off
        blatt,  // the sheet asked for is not there
    };
    Tabellenfehler(Art art, const std::string& text) : std::runtime_error(text), art_(art) {}
    Art art() const { return art_; }

private:
    Art art_;
};

// The reason given for a file refused without a reason of its own.
inline constexpr const char* unerwarteterAufbau = "unerwarteter Aufbau der Tabelle";

// Hands the rows of one sheet to `zeile` in their order, rows without a filled cell left out:
// of the first sheet, or of the one named `blatt` when it is not empty. Text is read line by
// line as UTF-8, and a line that is not UTF-8 as Windows-1252; CSV cells may be quoted as
// RFC 4180 has it. Workbooks and CSV are read by liborcus in the reading program
// brivano-tabellenleser (Abschirmung), the TAB file here. Throws Tabellenfehler; the rows handed
// over before it stay handed over.
void zeilenLesen(std::string_view inhalt, std::string_view blatt,
                 const std::function<void(Tabellenzeile&&)>& zeile);

// Makes the control characters of `text` from `ab` on blanks, as a cell of a TAB batch line
// must be: without TAB, line end or any other control character. The batch and the window's list
// take a spreadsheet's cells so.
void steuerzeichenAlsLeerzeichen(std::string& text, std::size_t ab = 0);

// The whole content of a file, for zeilenLesen. Throws Tabellenfehler (Art::lesen) with the
// system's reason.
std::string dateiLesen(const std::string& pfad);

} // namespace brivano::tabelle
