/*
 * Works out which input each column of a table belongs to, from the cells of its header row.
 * spaltenvorgabeLesen() turns a KOPF=OPTION text into an assignment, and kopfDeuten() lets these
 * assignments go before the lookup by name or caption in spaltenfeld(). The result has one entry
 * per header cell, nullptr for a column that is left out or has no name. Headers are compared
 * without outer spaces and without regard to the case of A to Z. ohneKopf() and zelleOhneKopf()
 * deal with cells that stand under no name.
 */
#include "Spaltenkopf.h"

#include "Echo.h"
#include "berechnung/Eingaben.h"

#include <algorithm>
#include <array>
#include <utility>

namespace brivano {

namespace {

// Strips spaces only, not tabs. The result is a view into `text`; a text of nothing but spaces
// gives an empty view.
std::string_view ohneRand(std::string_view text) {
    const std::size_t anfang = text.find_first_not_of(' ');
    if (anfang == std::string_view::npos) {
        return {};
    }
    return text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
}

// Letters compared without their case; umlauts do not occur in the names and captions.
bool gleichOhneFall(std::string_view a, std::string_view b) {
    // Adding 32 turns 'K' (75) into 'k' (107). Other bytes, those of UTF-8 umlauts included, must
    // match exactly.
    const auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return klein(x) == klein(y); });
}

} // namespace

bool gleicherKopf(std::string_view a, std::string_view b) {
    return gleichOhneFall(ohneRand(a), ohneRand(b));
}

std::string_view eingabetitel(std::string_view name) {
    // The inputs of the calculation have their captions in its table of inputs; the others
    // are captioned here as the main window and the settings dialog caption them.
    for (const Eingabeangabe& angabe : eingabeangaben) {
        if (angabe.eingabe != Eingabe::keine && angabe.name == name) {
            return angabe.titel;
        }
    }
    constexpr std::array<std::pair<std::string_view, std::string_view>, 7> weitere = {{
        {"regelarbeitszeit", "Regelarbeitszeit"},
        {"gebiet", "Beitragsbemessungsgrenze"},
        {"lohnsteuertabelle", "Lohnsteuertabelle"},
        {"krankenversicherung", "Gesetzlich versichert"},
        {"ueber-23", "über 23 Jahre alt"},
        {"sachsen", "Sonderregel Pflegebeitrag Sachsen"},
        {"name", "Name"},
    }};
    for (const auto& [n, titel] : weitere) {
        if (n == name) {
            return titel;
        }
    }
    // An input without a caption is shown by its name; the view returned is then the caller's own,
    // valid only as long as that text.
    return name;
}

const Eingabefeld* spaltenfeld(std::string_view kopf) {
    kopf = ohneRand(kopf);
    std::string_view name = kopf;
    // The dashes are dropped for the comparison with names only: "--Gebiet" finds "gebiet", while
    // a caption has to be written without them.
    if (name.starts_with("--")) {
        name.remove_prefix(2);
    }
    for (const Eingabefeld& feld : eingabefelder()) {
        if (gleichOhneFall(feld.name, name) || gleichOhneFall(eingabetitel(feld.name), kopf)) {
            return &feld;
        }
    }
    return nullptr;
}

Spaltenvorgabe spaltenvorgabeLesen(std::string_view text) {
    // The last "=" separates, so a header may itself contain one: "a=b=gebiet" assigns the column
    // "a=b" to "gebiet".
    const std::size_t gleich = text.rfind('=');
    if (gleich == std::string_view::npos) {
        throw std::invalid_argument("\"" + echo(text) +
                                    "\" hat kein \"=\" (KOPF=OPTION, oder KOPF= zum Auslassen)");
    }
    const std::string_view kopf = text.substr(0, gleich);
    const std::string_view option = text.substr(gleich + 1);
    if (ohneRand(kopf).empty()) {
        throw std::invalid_argument("\"" + echo(text) + "\" nennt keine Spalte vor dem \"=\"");
    }
    // The field stays nullptr when nothing but spaces follows the "=", which marks the column as
    // left out.
    Spaltenvorgabe vorgabe{std::string(kopf), nullptr};
    if (!ohneRand(option).empty()) {
        vorgabe.feld = spaltenfeld(option);
        if (vorgabe.feld == nullptr) {
            throw std::invalid_argument("\"" + echo(option) + "\" ist keine Beispieloption" +
                                        bekannteSpaltennamen());
        }
    }
    return vorgabe;
}

std::vector<const Eingabefeld*> kopfDeuten(std::span<const std::string> kopf,
                                           std::span<const Spaltenvorgabe> vorgaben) {
    // Checked before the columns, so that a mistyped KOPF is reported instead of having no effect.
    // The position kopf.size() lies past the last column, as no single column is at fault.
    for (const Spaltenvorgabe& vorgabe : vorgaben) {
        if (std::none_of(kopf.begin(), kopf.end(),
                         [&](const std::string& k) { return gleicherKopf(vorgabe.kopf, k); })) {
            throw Kopffehler(kopf.size(), "--spalte \"" + echo(vorgabe.kopf) +
                                              "=…\": keine solche Spalte in der Kopfzeile");
        }
    }
    bool benannt = false;
    for (std::size_t i = 0; i < kopf.size(); ++i) {
        benannt = benannt || !ohneKopf(kopf, i);
    }
    if (!benannt) {
        // The header is the first row: a list whose header stands lower reads as none.
        throw Kopffehler(kopf.size(), "die erste Zeile nennt keine Spalte, sie muss die "
                                      "Kopfzeile sein");
    }
    std::vector<const Eingabefeld*> spalten;
    for (std::size_t i = 0; i < kopf.size(); ++i) {
        // The first matching assignment wins. It counts even when its field is nullptr, so a
        // column with a known name can be left out too.
        const auto vorgabe = std::find_if(vorgaben.begin(), vorgaben.end(), [&](const auto& v) {
            return gleicherKopf(v.kopf, kopf[i]);
        });
        const Eingabefeld* feld = vorgabe != vorgaben.end() ? vorgabe->feld : spaltenfeld(kopf[i]);
        // A column without a name is no error here; it gets nullptr like one left out.
        if (vorgabe == vorgaben.end() && feld == nullptr && !ohneKopf(kopf, i)) {
            const std::string name = echo(kopf[i]);
            throw Kopffehler(i, "unbekannter Spaltenname \"" + name + "\"" +
                                    bekannteSpaltennamen() +
                                    "\n  eine andere Spalte ordnet --spalte \"" + name +
                                    "=OPTION\" zu, --spalte \"" + name + "=\" lässt sie aus");
        }
        // Several columns may be nullptr, but an input may appear once. Comparing pointers also
        // catches one input under two spellings, such as "gebiet" and "Beitragsbemessungsgrenze",
        // or one assigned by --spalte.
        if (feld != nullptr && std::find(spalten.begin(), spalten.end(), feld) != spalten.end()) {
            throw Kopffehler(i, "Spalte \"" + std::string(feld->name) +
                                    "\" steht zweimal in der Kopfzeile");
        }
        // Pushed for nullptr too, so that the index in the result stays the column's index.
        // zellenSetzen() takes no nullptr, so those columns must be taken out before it is called.
        spalten.push_back(feld);
    }
    return spalten;
}

bool ohneKopf(std::span<const std::string> kopf, std::size_t spalte) {
    // The range test comes first: a column beyond the header's width counts as unnamed and is
    // never read.
    return spalte >= kopf.size() || ohneRand(kopf[spalte]).empty();
}

std::string zelleOhneKopf(std::size_t spalte, std::size_t kopfbreite) {
    // `spalte` counts from 0, the message from 1: with four header cells, index 4 is reported as
    // "Spalte 5", right of the last column.
    return "Spalte " + std::to_string(spalte + 1) +
           (spalte >= kopfbreite ? " ist nicht leer, steht aber rechts der letzten Spalte der "
                                   "Kopfzeile"
                                 : " ist nicht leer, hat aber keinen Namen in der Kopfzeile");
}

std::string bekannteSpaltennamen() {
    // Begins with a line break, since callers append the text directly to their own message.
    std::string text = "\n  bekannt sind die Namen der Beispieloptionen, mit oder ohne \"--\" und "
                       "in beliebiger Schreibung:\n  ";
    bool erstes = true;
    for (const Eingabefeld& feld : eingabefelder()) {
        text += erstes ? "" : ", ";
        text += feld.name;
        erstes = false;
    }
    text += "\n  und die Bezeichnungen des Fensters:\n  ";
    erstes = true;
    for (const Eingabefeld& feld : eingabefelder()) {
        text += erstes ? "\"" : ", \"";
        text += eingabetitel(feld.name);
        text += "\"";
        erstes = false;
    }
    return text;
}

} // namespace brivano
