#pragma once

#include "beispiel/Eingabe.h"
#include "export/Beispielsaetze.h"
#include "export/Dateiformat.h"
#include "export/Dateipaar.h"
#include "export/Zeilenpuffer.h"
#include "tabelle/Beispielmappe.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace brivano::befehlszeile {

using brivano::Beispieldatei;

// Where the lines of KUG.txt and ABGABEN.txt go.
struct Zeilenwahl {
    std::optional<Beispieldatei> standardausgabe; // the one file whose lines go to stdout
    bool kopf = false;                            // its header line first
    bool windows1252 = false;                     // Windows-1252 and CR LF, as the program's files
    std::string ordner;  // non-empty: append to KUG.txt and ABGABEN.txt in this folder
    std::string tabelle; // non-empty: the records of both files as a workbook (.xlsx) there
};

// The lines of many examples before they are written: those for standard output and those of
// both files, each in the order of the examples.
struct Zeilenblock {
    Zeilenpuffer standard;
    Zeilenpuffer kug;
    Zeilenpuffer abgaben;
    Zeilenpuffer eingaben; // for the workbook's sheet "Eingaben", always UTF-8

    // How far each of the three was filled.
    struct Stand {
        std::size_t standard = 0;
        std::size_t kug = 0;
        std::size_t abgaben = 0;
    };
    Stand stand() const { return {standard.groesse(), kug.groesse(), abgaben.groesse()}; }
    void reservieren(const Stand& umfang) {
        standard.reservieren(umfang.standard);
        kug.reservieren(umfang.kug);
        abgaben.reservieren(umfang.abgaben);
    }

    void leeren() {
        standard.leeren();
        kug.leeren();
        abgaben.leeren();
        eingaben.leeren();
    }
};

// Appends the records of one example to `block` as `wahl` chooses them, encoded. It keeps
// nothing, so that threads can format examples side by side.
void zeilenAnhaengen(Zeilenblock& block, const Zeilenwahl& wahl, const Beispiel& beispiel);

// With a workbook chosen, appends the inputs of `eingabe` to `block` as a row of its sheet
// "Eingaben" (eingabenDaten).
void eingabenAnhaengen(Zeilenblock& block, const Zeilenwahl& wahl, const Beispieleingabe& eingabe);

// Writes the two records of every example, encoded alike for stdout and for the files, in
// blocks: a batch of hundreds of thousands of lines makes few system calls, and each block goes
// into both files of the folder together, as the appender Dateipaar writes it (lock, the
// window's header rule, both files or neither). Nothing reaches the folder before the first
// block is full or the output is closed, and standard output gets a block only once both files
// took it.
class Zeilenausgabe {
public:
    // `aufPlatte`: abschliessen() brings the folder's files to disk (fsync), as the window's
    // save does. A batch leaves that to the system, as other tools do; a crash still leaves both
    // files whole, and only a power cut can cost the last blocks.
    Zeilenausgabe(const Zeilenwahl& wahl, std::ostream& aus, bool aufPlatte = true);

    // Throws EinAusgabefehler when a full block cannot be written. `eingabe`: the example's
    // inputs, for the workbook's sheet "Eingaben".
    void schreiben(const Beispiel& beispiel, const Beispieleingabe& eingabe);

    // The lines of many examples, as zeilenAnhaengen appended them for the same Zeilenwahl: those
    // of a batch's lines up to line `bisZeile` of its input.
    void schreiben(const Zeilenblock& zeilen, std::size_t bisZeile);

    // A batch whose first line is `erste`: a failure then leaves it to the caller to add
    // verbleib() to its message, instead of "nichts davon geschrieben".
    void zeilenAb(std::size_t erste) { ersteZeile_ = erste; }

    // For the message of a batch that failed after it began to write: which of its lines stand
    // in both files ("; Zeilen 2 bis 14484 stehen in beiden Dateien; ab Zeile 14485 nichts"),
    // or that none does. Empty without a folder.
    std::string verbleib() const;

    // Writes the last block; throws EinAusgabefehler when that, or any write to stdout, failed.
    void abschliessen();

    // What the appender found worth a word to the user (another encoding in KUG.txt, the
    // remains of an aborted run removed), complete lines for stderr.
    std::vector<std::string> hinweise() const;

private:
    void bloeckeSchreiben(const Zeilenblock& zeilen, bool letzter, std::size_t bisZeile = 0);

    Zeilenwahl wahl_;
    Dateiformat format_;
    bool aufPlatte_;
    std::ostream& aus_;
    Zeilenblock block_; // for stdout and for the folder
    std::optional<Dateipaar> dateien_;
    std::size_t ersteZeile_ = 0;   // of a batch; 0 for examples one by one
    std::size_t gesammeltBis_ = 0; // the last line of a batch whose records are in block_
    std::size_t stehtBis_ = 0;     // the last line of a batch whose block both files took
    bool restGeblieben_ = false;   // a failed block left bytes that could not be cut off
    std::unique_ptr<tabelle::Beispielmappe> mappe_;
};

} // namespace brivano::befehlszeile
