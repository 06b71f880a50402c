#pragma once

#include "Eingabefehler.h"
#include "berechnung/Berechnung.h"
#include "settings/Steuereinstellungen.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brivano {

// One example as the main window and the settings dialog hold it before a calculation.
// zuruecksetzen() names every member.
struct Beispieleingabe {
    Rechnung rechnung;
    Steuereinstellungen einstellungen;
    bool BBGZ_Ost = false;
    std::string name;        // as given; beispielName makes "Beispiel" of an empty one
    std::bitset<32> gegeben; // the inputs given, by their place in eingabefelder()
};

// Makes `eingabe` hold the inputs of `basis` again, as the next line of a batch starts from
// them: a text is copied only where it differs, so an input that the lines leave alone costs a
// comparison. Without `texte` only the values that are no texts are set back, for a caller that
// knows the texts are still those of `basis` or about to be set anew. The result fields stay;
// the calculation writes or empties every one of them.
void zuruecksetzen(Beispieleingabe& eingabe, const Beispieleingabe& basis, bool texte = true);
// The texts of `eingaben` (bits by place in eingabefelder()) alone, each copied only where it
// differs: for a batch line that leaves empty the cells of inputs the line before gave.
void texteZuruecksetzen(Beispieleingabe& eingabe, const Beispieleingabe& basis,
                        std::bitset<32> eingaben);

// The window's state right after start: class 3, no child allowance, no church tax, general
// table, statutory insurance, West, 35 hours, cut 0, gross "0", amounts "0", over 23.
Beispieleingabe startzustand();

// Why an input does not take a value, without its words: a batch refuses its bad cells by the
// thousand and wants the words only for the one cell it reports (ablehnungstext).
struct Ablehnung {
    enum class Art : std::uint8_t { keine, nichtErlaubt, keinBetrag, keineStundenzahl };
    Art art = Art::keine;
    const char* erlaubt = nullptr; // nichtErlaubt: the values the list offers
    explicit operator bool() const { return art != Art::keine; }
};

// The words of the Eingabefehler for a value that an input refused: the value, then why.
std::string ablehnungstext(const Ablehnung& ablehnung, std::string_view wert);

// One input of an example: an option "--name" on the command line and a column "name" of a
// batch file are the same input, checked by the same code.
struct Eingabefeld {
    std::string_view name;
    std::string_view werte;     // the values it takes, for the help text
    std::string_view vorgabe;   // the value when it is not given, for the help text
    std::string_view bedeutung; // for the help text
    // Sets the input to `wert`, or leaves it and says why not; marks nothing as given.
    // setzeEingabe and zellenSetzen call it.
    Ablehnung (*setzen)(Beispieleingabe&, std::string_view wert);
    // The input's value in an example as a text that setzen takes back to the same value: for
    // the sheet "Eingaben" of the program's workbooks, which a batch reads again.
    std::string (*lesen)(const Beispieleingabe&);
    std::uint8_t platz = 0; // in eingabefelder(), as in Beispieleingabe::gegeben
    std::uint32_t bit = 0;  // 1 << platz, its bit in Beispieleingabe::gegeben
};

std::span<const Eingabefeld> eingabefelder();

// The inputs of an example in the order of eingabefelder(), each as its `lesen` gives it; the
// header of such a record is the inputs' names.
std::vector<std::string> eingabenDaten(const Beispieleingabe& eingabe);
std::vector<std::string> eingabenKopf();

// nullptr when there is no input of that name.
const Eingabefeld* findeEingabefeld(std::string_view name);

// Whether the command line or the batch line gave this input.
bool istGegeben(const Beispieleingabe& eingabe, const Eingabefeld& feld);

// Sets one input and marks it as given. Throws Eingabefehler for a value that the window's
// list or the dialog's amount check would not produce, and for an input given twice unless
// `ersetzen` allows a value given earlier to be replaced.
void setzeEingabe(Beispieleingabe& eingabe, const Eingabefeld& feld, std::string_view wert,
                  bool ersetzen = false);

// What zellenSetzen did: the inputs it set (by place), the first cell refused (zellen.size()
// for none) and why.
struct Zellensatz {
    std::bitset<32> gesetzt;
    std::size_t abgelehnt = 0;
    Ablehnung ablehnung;
};

// The cells of a batch line, as setzeEingabe sets each non-empty one (`ersetzen`), without an
// exception: stops at the first cell refused. `spalten` holds no nullptr.
Zellensatz zellenSetzen(Beispieleingabe& eingabe, std::span<const Eingabefeld* const> spalten,
                        std::span<const std::string_view> zellen);

// What depends on more than one input, once all are set: the hours cut must lie within the
// regular hours; the Saxony rule selects East, as the dialog's check box does, so it cannot
// stand with an explicit West. Sets Reststunden as the window's hours list does.
void vervollstaendigen(Beispieleingabe& eingabe);
// vervollstaendigen without the exception, for a batch: the Eingabefehler it would throw.
std::optional<Eingabefehler> vervollstaendigungsfehler(Beispieleingabe& eingabe);

// The dialog's amount check for a text typed into an amount field: a text that is no number
// is refused here (the dialog would silently put "0"); a number that rounds down to 0 becomes
// "0"; every other text stays exactly as typed.
std::string geprueftesBetragsfeld(std::string_view feld, std::string_view text);

} // namespace brivano
