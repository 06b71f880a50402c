#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brivano::tabelle {

// What a file is, decided by its content, never by its name: a zip package (a workbook, .xlsx
// or .ods); else text, which is CSV when its first line is split by ";" or "," and the TAB file
// of the program's batch otherwise.
enum class Dateiart { paket, csv, tab };

// How a compound file begins: the old .xls, and any workbook saved with a password.
inline constexpr std::string_view verbunddatei = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

Dateiart dateiart(std::string_view inhalt);

// What a cell holds, as the spreadsheet program shows it to the clerk.
enum class Zellart { leer, zahl, text, wahrheit, datum, fehlerwert, ohneErgebnis };

// One cell: its kind, its text as `--zellen` shows it, and for a number its value. The text of a
// number is its German number text (zahlAlsText), of a truth value "WAHR" or "FALSCH", of a date
// or time ISO 8601 ("2009-03-18", "2009-03-18T12:30:00", "12:30:00"), of an error value the
// error ("#DIV/0!"); a formula without a stored result has none. Text from CSV and the TAB file
// gives only text and empty cells.
struct Zelle {
    Zellart art = Zellart::leer;
    std::string text;
    double wert = 0;      // of a number (0.09 for 9 %); of a truth value 1 or 0
    bool prozent = false; // a number in a percentage format
    bool summe = false;   // a formula cell whose formula is a SUM
};

// One row of the sheet: its cells up to the last one that is not empty.
struct Tabellenzeile {
    std::size_t nummer = 0; // as the spreadsheet numbers it, from 1
    std::vector<Zelle> zellen;
};

// Why a cell of this kind gives no text a clerk could have typed; "" for an empty, numeric or
// text cell.
std::string zellgrund(Zellart art);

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

// Hands the rows of one sheet to `zeile` in their order, rows without a filled cell left out:
// of the first sheet, or of the one named `blatt` when it is not empty. Workbooks are read as
// a stream, in this process: memory grows with the longest row and the shared strings, not with
// the rows. Text is read line by line as UTF-8, and a line that is not UTF-8 as Windows-1252; CSV
// cells may be quoted as RFC 4180 has it. Throws Tabellenfehler, naming the sheet, row and column
// where the file is refused at a cell; the rows handed over before it stay handed over.
void zeilenLesen(std::string_view inhalt, std::string_view blatt,
                 const std::function<void(Tabellenzeile&&)>& zeile);

// The names of a workbook's sheets in their order; none for text. Throws Tabellenfehler.
std::vector<std::string> blattnamen(std::string_view inhalt);

// Makes the control characters of `text` from `ab` on blanks, as a cell of a TAB batch line
// must be: without TAB, line end or any other control character. The batch and the window's list
// take a spreadsheet's cells so.
void steuerzeichenAlsLeerzeichen(std::string& text, std::size_t ab = 0);

// The whole content of a file, for zeilenLesen. Only a regular file is read: a directory, a
// named pipe or a device is refused before a byte is read, so that none can keep the program
// waiting. Throws Tabellenfehler (Art::lesen) with the reason.
std::string dateiLesen(const std::string& pfad);

} // namespace brivano::tabelle
