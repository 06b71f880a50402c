#pragma once

#include "Mappe.h"
#include "export/Dateiformat.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brivano::tabelle {

// The two sheets of the examples' workbook, "KUG" and "ABGABEN": the columns and header texts
// of KUG.txt and ABGABEN.txt, each with the way its fields are written.
std::vector<Blattart> beispielblaetter();

// The sheet "Eingaben" of the program's own workbooks: the inputs of each example, one column
// per input with `kopf` (the inputs' names) as its header. Every column is text, so that each
// input reads back exactly as it was given when the workbook is computed again.
inline constexpr std::string_view eingabenblattname = "Eingaben";
Blattart eingabenblatt(const std::vector<std::string>& kopf);

// How the lines handed to Beispielmappe are encoded.
enum class Zeichensatz {
    utf8,
    windows1252,
    jeZeile, // each line UTF-8 when it is, else Windows-1252, as files of both origins hold it
};

// The examples' workbook, filled with the lines of KUG.txt and ABGABEN.txt as the files hold
// them, each record a row of the sheet of its file; header lines are left out.
class Beispielmappe {
public:
    // With an `eingabenkopf`, the workbook has the sheet "Eingaben" of those columns as well.
    explicit Beispielmappe(std::string ziel, std::size_t zeilenJeBlatt = zeilenEinesBlatts,
                           const std::vector<std::string>& eingabenkopf = {});

    // Whole lines, each ended by LF or CR LF (the last may lack it).
    void zeilen(Beispieldatei datei, std::string_view text, Zeichensatz zeichensatz);

    // Rows of the sheet "Eingaben": UTF-8 lines of fields separated by TAB, each ended by LF.
    void eingaben(std::string_view text);

    // Throws Mappenfehler; see Mappe::abschliessen.
    void abschliessen() { mappe_.abschliessen(); }

private:
    Mappe mappe_;
};

// The lines of KUG.txt or ABGABEN.txt one by one, as the files hold them.
class Beispielzeilen {
public:
    Beispielzeilen(Beispieldatei datei, Zeichensatz zeichensatz);
    // The fields of a line without its line end, in UTF-8; false for a header line or an empty
    // one. The fields stay valid until the next line.
    bool satz(std::string_view zeile, std::vector<std::string_view>& felder);

private:
    std::string kopf_;
    Zeichensatz zeichensatz_;
    std::string puffer_;
};

// The records of KUG.txt or ABGABEN.txt in `text` as the files hold them, each handed to `satz`
// as its fields in UTF-8; header lines are left out. Whole lines, as for Beispielmappe::zeilen.
void beispielsaetzeLesen(Beispieldatei datei, std::string_view text, Zeichensatz zeichensatz,
                         const std::function<void(std::span<const std::string_view>)>& satz);

// KUG.txt and ABGABEN.txt of `ordner`, read together under the appender's lock; a missing file
// reads as empty. Throws Mappenfehler with a text for the user, naming the file at fault.
void beispieldateienLesen(const std::string& ordner, std::string& kug, std::string& abgaben);

// What the window and the command line call to hand the saved examples on as a workbook: the
// KUG.txt and ABGABEN.txt of `ordner`, read together under the appender's lock, written to
// `ziel`. Throws Mappenfehler: the file at fault (the target, or one of the two files) and why;
// Paarungsfehler, and no workbook, when the two files are no longer pairs row by row.
void beispieleAlsMappe(const std::string& ordner, const std::string& ziel);

} // namespace brivano::tabelle
