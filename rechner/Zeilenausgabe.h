#pragma once

#include "export/Beispielsaetze.h"

#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace brivano::rechner {

enum class Beispieldatei { kug, abgaben };

// Where the lines of KUG.txt and ABGABEN.txt go.
struct Zeilenwahl {
    std::optional<Beispieldatei> standardausgabe; // the one file whose lines go to stdout
    bool kopf = false;                            // its header line first
    bool windows1252 = false;                     // Windows-1252 and CR LF, as the program's files
    std::string ordner; // non-empty: append to KUG.txt and ABGABEN.txt in this folder
};

// Writes the two records of every example, encoded alike for stdout and for the files.
// Appending to a folder follows the window's save: when KUG.txt does not exist yet, both
// files get their header line first (ABGABEN.txt too, whether it exists or not).
class Zeilenausgabe {
public:
    // Throws Aufruffehler when a file of the folder cannot be opened.
    Zeilenausgabe(const Zeilenwahl& wahl, std::ostream& aus);

    void schreiben(const Beispiel& beispiel);

    // Flushes everything; throws Aufruffehler when a file could not be written.
    void abschliessen();

private:
    std::string kodiert(const std::vector<std::string>& felder) const;
    std::string_view zeilenende() const;
    void ausgeben(std::ostream& ziel, const std::string& zeilen) const;

    Zeilenwahl wahl_;
    std::ostream& aus_;
    std::vector<char> kugPuffer_; // declared before the streams, which write into them
    std::vector<char> abgabenPuffer_;
    std::ofstream kug_;
    std::ofstream abgaben_;
    std::string kugPfad_;
    std::string abgabenPfad_;
    std::string zeile_;
};

} // namespace brivano::rechner
