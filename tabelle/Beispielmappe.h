#pragma once

#include "Mappe.h"
#include "export/Dateiformat.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brivano::tabelle {

// The two sheets of the examples' workbook, "KUG" and "ABGABEN": the columns and header texts
// of KUG.txt and ABGABEN.txt, each with the way its fields are written.
std::vector<Blattart> beispielblaetter();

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
    explicit Beispielmappe(std::string ziel, std::size_t zeilenJeBlatt = zeilenEinesBlatts);

    // Whole lines, each ended by LF or CR LF (the last may lack it).
    void zeilen(Beispieldatei datei, std::string_view text, Zeichensatz zeichensatz);

    // Throws Mappenfehler; see Mappe::abschliessen.
    void abschliessen() { mappe_.abschliessen(); }

private:
    Mappe mappe_;
    std::string puffer_;
    std::vector<std::string_view> felder_;
};

// What the window and the command line call to hand the saved examples on as a workbook: the
// KUG.txt and ABGABEN.txt of `ordner`, read together under the appender's lock, written to
// `ziel`. Throws Mappenfehler: the file at fault (the target, or one of the two files) and why.
void beispieleAlsMappe(const std::string& ordner, const std::string& ziel);

} // namespace brivano::tabelle
