#pragma once

#include "Zeilenpuffer.h"
#include "berechnung/Berechnung.h"
#include "engines/lohnsteuer/Abgaben.h"
#include "settings/Steuereinstellungen.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brivano {

// What one saved example holds: the window's calculation, the settings and the latest
// wage-tax run, at the moment of saving. It refers to them, its name too: a name made for it in
// its braces, as in Beispiel{beispielName(eingabe), ...}, lasts as long as the Beispiel.
struct Beispiel {
    const std::string& name; // as beispielName gives it
    const Rechnung& rechnung;
    const Steuereinstellungen& einstellungen;
    const Abgaben& abgaben;
    // The name already in Windows-1252, where the caller has it so (a batch line saved in that
    // code page): the records in it copy it instead of converting `name`. No data: none.
    std::string_view nameWindows1252 = {};
};

// The name as it goes into the files: "Beispiel" when none was given; TAB, CR and LF become
// blanks, since they would break the record structure of the files.
std::string beispielName(std::string_view eingabe);

// The same without a copy where the name needs no change, as nearly every one: `eingabe` itself,
// else `ersatz`, which then holds the name.
const std::string& beispielName(const std::string& eingabe, std::string& ersatz);

// The fields of KUG.txt (19) and ABGABEN.txt (10), UTF-8, numbers as German number texts; the
// header and the values of a file come from one description of its fields.
std::vector<std::string> kugKopf();
std::vector<std::string> kugDaten(const Beispiel& beispiel);
std::vector<std::string> abgabenKopf();
std::vector<std::string> abgabenDaten(const Beispiel& beispiel);

// The deductions of a wage-tax run as ABGABEN.txt names and writes them after its name, gross
// and net fields: header and value of each.
std::vector<std::pair<std::string, std::string>> abzuege(const Abgaben& abgaben);

// The same data lines appended to `ziel` as zeile() writes them, without building the field
// lists: for batches of millions of lines. `windows1252`: the line in that code page, as
// nachWindows1252 makes it of the UTF-8 line.
void kugZeileAnhaengen(Zeilenpuffer& ziel, const Beispiel& beispiel, std::string_view zeilenende,
                       bool windows1252 = false);
void abgabenZeileAnhaengen(Zeilenpuffer& ziel, const Beispiel& beispiel,
                           std::string_view zeilenende, bool windows1252 = false);

// Both data lines of one example, KUG.txt's appended to `kug` and ABGABEN.txt's to `abgaben`, as
// the two above write them; a name in Windows-1252 is converted once for both.
void beideZeilenAnhaengen(Zeilenpuffer& kug, Zeilenpuffer& abgaben, const Beispiel& beispiel,
                          std::string_view zeilenende, bool windows1252 = false);

// One record: the fields separated by one TAB, no TAB after the last, then the line end.
std::string zeile(const std::vector<std::string>& felder, std::string_view zeilenende);

} // namespace brivano
