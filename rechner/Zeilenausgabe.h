#pragma once

#include "export/Beispielsaetze.h"
#include "export/Dateiformat.h"
#include "export/Dateipaar.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace brivano::rechner {

using brivano::Beispieldatei;

// Where the lines of KUG.txt and ABGABEN.txt go.
struct Zeilenwahl {
    std::optional<Beispieldatei> standardausgabe; // the one file whose lines go to stdout
    bool kopf = false;                            // its header line first
    bool windows1252 = false;                     // Windows-1252 and CR LF, as the program's files
    std::string ordner; // non-empty: append to KUG.txt and ABGABEN.txt in this folder
};

// Writes the two records of every example, encoded alike for stdout and for the files, in
// blocks: a batch of hundreds of thousands of lines makes few system calls, and each block goes
// into both files of the folder together, as the appender Dateipaar writes it (lock, the
// window's header rule, both files or neither). Nothing reaches the folder before the first
// block is full or the output is closed.
class Zeilenausgabe {
public:
    // `aufPlatte`: abschliessen() brings the folder's files to disk (fsync), as the window's
    // save does. A batch leaves that to the system, as other tools do; a crash still leaves both
    // files whole, and only a power cut can cost the last blocks.
    Zeilenausgabe(const Zeilenwahl& wahl, std::ostream& aus, bool aufPlatte = true);

    // Throws EinAusgabefehler when a full block cannot be written.
    void schreiben(const Beispiel& beispiel);

    // Writes the last block; throws EinAusgabefehler when that, or any write to stdout, failed.
    void abschliessen();

    // What the appender found worth a word to the user (another encoding in KUG.txt, the
    // remains of an aborted run removed), complete lines for stderr.
    std::vector<std::string> hinweise() const;

private:
    void bloeckeSchreiben(bool letzter);

    Zeilenwahl wahl_;
    Dateiformat format_;
    bool aufPlatte_;
    std::ostream& aus_;
    std::string standard_; // the block for stdout
    std::string kug_;      // the block for the folder
    std::string abgaben_;
    std::optional<Dateipaar> dateien_;
};

} // namespace brivano::rechner
