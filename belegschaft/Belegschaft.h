#pragma once

#include "beispiel/Beispielrechnung.h"
#include "beispiel/Eingabe.h"
#include "berechnung/Berechnung.h"
#include "engines/lohnsteuer/Abgaben.h"
#include "tabelle/Tabellenleser.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brivano::belegschaft {

// The input each column of the file feeds, nullptr for a column that is not used. The names of
// the batch header give it (spaltenZuordnen); the window lets the user choose where a file
// names its columns otherwise.
using Spaltenzuordnung = std::vector<const Eingabefeld*>;

// The deductions of the reduced run, as ABGABEN.txt names them.
inline constexpr std::size_t abzugszahl = 7;

// What computing one employee gave.
struct Zeilenergebnis {
    Ergebnisfelder felder;
    std::string KUG_Satz_reduziert; // the allowance engine's share of the reduced gross, cut
    std::array<std::string, abzugszahl> abzuege;
    Abgaben abgaben;
    std::string name;              // as the files write it ("Beispiel" for none)
    std::string brutto;            // the gross as typed
    std::string steuerklasse;      // "1" to "6"
    std::int8_t leistungssatz = 0; // 1 = 67 % (with a child allowance), 2 = 60 %
    // After a failure: the cause in the details window's words, and the file's column at fault
    // (-1 where the row as a whole is at fault or the input is not in the file).
    std::string grund;
    int spalte = -1;
};

enum class Zeilenstand : std::uint8_t { offen, gerechnet, gescheitert };

// One employee: a row of the file with its cells as read, in the order of the file's columns.
struct Beschaeftigter {
    std::size_t nummer = 0; // the row as the spreadsheet numbers it
    std::vector<std::string> zellen;
    // A cell that gave no text (a date): the row fails with it, as the batch refuses it.
    std::optional<std::pair<std::size_t, std::string>> zellfehler;
    Zeilenergebnis ergebnis;
};

// One row of a file as read: its cells with their kinds, up to the last one that is not empty.
struct Dateizeile {
    std::size_t nummer = 0; // the row as the spreadsheet numbers it
    std::vector<tabelle::Zelle> zellen;
};

// The header of a file and its rows, as read.
struct Belegschaftsdatei {
    std::vector<std::string> kopf;
    std::vector<Dateizeile> zeilen;
    bool tabelle = false; // a spreadsheet or CSV, whose last row may be the clerk's totals
};

// Reads a workforce from .xlsx, .ods, CSV or the TAB file, told by content: the first row is
// the header; of a workbook, the rows of its sheet "Eingaben" where it has one
// (listenzeilenLesen). The cells are those the command line's batch computes from the same file (a
// CR before the line end dropped, control characters of a spreadsheet's cell made blanks). Throws
// tabelle::Tabellenfehler. Once `abbrechen` is set, the reading stops at the next row with
// Leseabbruch.
struct Leseabbruch {};
Belegschaftsdatei belegschaftLesen(std::string_view inhalt,
                                   const std::atomic<bool>* abbrechen = nullptr);

// The inputs the header names as the batch reads them (spaltenfeld: option names in any case,
// with or without "--", or the window's captions); nullptr for a name the batch does not know.
// A name that stands twice feeds its input once, from its first column.
Spaltenzuordnung spaltenZuordnen(const std::vector<std::string>& kopf);

// The sums of the money columns over the rows that were computed.
struct Summen {
    std::size_t gerechnet = 0;
    std::size_t gescheitert = 0;
    std::string brutto;
    Ergebnisfelder felder;
    std::string KUG_Satz_reduziert;
    std::array<std::string, abzugszahl> abzuege;
};

// A workforce: its rows, the inputs its columns feed and what computing them gave. A cell of a
// spreadsheet gives its column's input what zelleingabe says, as in the batch. The rows are
// computed on every core (rechnen), each as the command line's batch computes it from the same
// cells (Zeilenrechnung), so both give the same figures byte for byte; while that runs, a row
// may be read once stand() says it is done. The last row of a spreadsheet that is a totals row
// is no employee and not among the rows, as the batch leaves it out.
class Belegschaft {
public:
    Belegschaft(Belegschaftsdatei datei, Spaltenzuordnung spalten, Beispieleingabe basis);

    std::size_t size() const { return zeilen_.size(); }
    const std::vector<std::string>& kopf() const { return kopf_; }
    const Spaltenzuordnung& spalten() const { return spalten_; }
    const Beschaeftigter& operator[](std::size_t i) const { return zeilen_[i]; }
    Zeilenstand stand(std::size_t i) const { return stand_[i].load(std::memory_order_acquire); }

    // The row of the file left out as a totals row (istSummenzeile), and the notice for it,
    // empty without one: the window shows it in its status line.
    std::optional<std::size_t> summenzeile() const { return summenzeile_; }
    std::string hinweis() const;

    // Computes every row not computed yet on `threads` threads, the calling one among them, and
    // counts each finished row in `fertig`. Returns early once `abbrechen` is set: the rows
    // done stay done, the others stay open, so the list is consistent at any moment.
    void rechnen(std::size_t threads, const std::atomic<bool>& abbrechen,
                 std::atomic<std::size_t>& fertig);

    // A new text for one cell, and the row computed again at once. Not while rechnen runs.
    void zelleSetzen(std::size_t zeile, std::size_t spalte, std::string text);

    // The example of a row as the main window takes it: the inputs with every setting.
    Beispieleingabe beispiel(std::size_t zeile) const;

    Summen summen() const;

    // Every computed row in the order of the file, as its example with the results and the
    // deductions of the reduced run: for the files and the workbook. Not while rechnen runs.
    void beispiele(const std::function<void(std::size_t zeile, const Beispieleingabe& beispiel,
                                            const Abgaben& abgaben)>& jede) const;

    // The headers of the deductions, as ABGABEN.txt names them.
    static const std::array<std::string, abzugszahl>& abzugskopf();

private:
    class Rechner;
    // The row's cells of the used columns through the batch's line calculation.
    Zeilenausgang zellenRechnen(std::size_t zeile, Rechner& rechner) const;
    void zeileRechnen(std::size_t zeile, Rechner& rechner);

    std::vector<std::string> kopf_;
    Spaltenzuordnung spalten_;
    std::vector<std::size_t> genutzt_;       // the columns that feed an input
    std::vector<const Eingabefeld*> felder_; // their inputs, in the same order
    Beispieleingabe basis_;
    bool tabelle_;                           // Belegschaftsdatei::tabelle
    std::optional<std::size_t> summenzeile_; // before zeilen_, which sets it
    std::vector<Beschaeftigter> zeilen_;
    std::unique_ptr<std::atomic<Zeilenstand>[]> stand_;
};

} // namespace brivano::belegschaft
