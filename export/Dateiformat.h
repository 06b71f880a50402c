#pragma once

#include "Beispielsaetze.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace brivano {

enum class Beispieldatei { kug, abgaben };

// "KUG.txt" or "ABGABEN.txt".
const char* dateiname(Beispieldatei datei);

// How the lines of both files are written: the program's own files are Windows-1252 with
// CR LF; the command line writes UTF-8 with LF unless it is asked for the program's form.
struct Dateiformat {
    bool windows1252 = true;
    std::string_view zeilenende() const { return windows1252 ? "\r\n" : "\n"; }
};

// The header line of one file, encoded, with its line end. When it is written is the rule of
// the appender (Dateipaar): only a missing KUG.txt brings header lines, into both files.
std::string kopfzeile(Beispieldatei datei, Dateiformat format);

// Appends the data line of one example to `ziel`, encoded, with its line end.
void datenzeileAnhaengen(Zeilenpuffer& ziel, Beispieldatei datei, const Beispiel& beispiel,
                         Dateiformat format);
void datenzeileAnhaengen(std::string& ziel, Beispieldatei datei, const Beispiel& beispiel,
                         Dateiformat format);

// The data lines of both files, KUG.txt's appended to `kug` and ABGABEN.txt's to `abgaben`.
void datenzeilenAnhaengen(Zeilenpuffer& kug, Zeilenpuffer& abgaben, const Beispiel& beispiel,
                          Dateiformat format);

} // namespace brivano
