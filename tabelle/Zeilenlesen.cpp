/*
 * Decides from a file's content how it is read and passes its rows on one at a time through a
 * callback. Text goes straight to the TAB or CSV reader; a zip is opened as a Paket, whose entries
 * tell .ods from .xlsx, and an old compound file is turned away before that. The list of sheet
 * names takes the same decisions on its own, so a change to one entry point has to be matched in
 * the other. The test that tells a totals formula from a sum within one row stands here too.
 */
#include "Mappenleser.h"
#include "Paket.h"
#include "Tabellenleser.h"
#include "Textzeilen.h"

#include <algorithm>
#include <cctype>

namespace brivano::tabelle {

namespace {

bool buchstabe(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool ziffer(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool wortzeichen(char c) {
    return buchstabe(c) || ziffer(c) || c == '_';
}

// Whether a formula's cell references ("B2", "$B$2", "[.B2:.B9]") name a row other than
// `zeile`, or it names no cell at all (a named range, say). A reference is a word of one to
// three letters, an optional "$" and digits; a word followed by "(" is a function ("LOG10"), one
// followed by "." or "!" a sheet's name.
bool andereZeile(std::string_view formel, std::size_t zeile) {
    bool verweis = false;
    std::size_t i = 0;
    while (i < formel.size()) {
        if (!wortzeichen(formel[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < formel.size() && buchstabe(formel[j])) {
            ++j;
        }
        const std::size_t buchstaben = j - i;
        if (j < formel.size() && formel[j] == '$') {
            ++j;
        }
        std::size_t nummer = 0;
        const std::size_t ziffern = j;
        // At most eight digits are read, so `nummer` cannot overflow. A ninth digit leaves a word
        // character at `j`, `wortende` turns false, and the word counts as no reference.
        while (j < formel.size() && ziffer(formel[j]) && j - ziffern < 8) {
            nummer = nummer * 10 + static_cast<std::size_t>(formel[j] - '0');
            ++j;
        }
        const bool wortende = j == formel.size() || (!wortzeichen(formel[j]) && formel[j] != '(' &&
                                                     formel[j] != '.' && formel[j] != '!');
        if (buchstaben >= 1 && buchstaben <= 3 && j > ziffern && wortende) {
            verweis = true;
            if (nummer != zeile) {
                return true;
            }
        }
        // Skips what is left of the word, so that its tail is not taken for a reference of its
        // own: the "B2" in "Rate_B2".
        i = j;
        while (i < formel.size() && wortzeichen(formel[i])) {
            ++i;
        }
    }
    // In row 7, "=SUM(B7:D7)" gives false here; "=SUM(Lohn)" gives true, as it holds no reference;
    // "=SUM(B2:B6)" has already returned true above.
    return !verweis;
}

} // namespace

bool istSumme(std::string_view formel, std::size_t zeile) {
    std::string gross;
    // The function's name stands at the start, so 64 characters are enough for it; andereZeile
    // gets the whole formula, since references may lie further on. "of:=SUM([.B2:.B9])" is cut
    // down to "SUM([.B2:.B9])".
    for (const char c : formel.substr(0, 64)) {
        if (c != ' ') {
            gross += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    std::string_view f = gross;
    if (f.starts_with("OF:")) {
        f.remove_prefix(3);
    }
    if (f.starts_with('=')) {
        f.remove_prefix(1);
    }
    // A sum of the row's own cells (the pay's parts) is an employee's gross, not a total.
    // SUBTOTAL is the sum a filtered list gets.
    return (f.starts_with("SUM(") || f.starts_with("SUMME(") || f.starts_with("SUBTOTAL(")) &&
           andereZeile(formel, zeile);
}

// An empty `blatt` stands for the first sheet, so failing on it means there is none to name. Both
// paths throw; the function does not return.
void blattFehlt(std::string_view blatt, const std::vector<std::string>& namen) {
    if (blatt.empty()) {
        throw Tabellenfehler(Tabellenfehler::Art::blatt, "enthält kein Tabellenblatt");
    }
    std::string liste;
    for (const std::string& name : namen) {
        liste += (liste.empty() ? "\"" : ", \"") + name + "\"";
    }
    throw Tabellenfehler(Tabellenfehler::Art::blatt, "kein Tabellenblatt \"" + std::string(blatt) +
                                                         "\" (die Blätter heißen " + liste + ")");
}

Mappenart mappenart(const Paket& paket) {
    if (paket.hat("mimetype")) {
        std::string art;
        paket.lesen("mimetype", [&](std::string_view s) {
            art.append(s.substr(0, 100));
            return art.size() < 100;
        });
        // A prefix test, so that the template type, which adds "-template", counts as well. Other
        // OpenDocument kinds go on to the checks below.
        if (art.starts_with("application/vnd.oasis.opendocument.spreadsheet")) {
            return Mappenart::ods;
        }
    }
    if (paket.hat("[Content_Types].xml") || paket.hat("_rels/.rels")) {
        return Mappenart::xlsx;
    }
    throw Tabellenfehler(Tabellenfehler::Art::format,
                         "ist ein Zip-Archiv, aber weder eine .xlsx- noch eine .ods-Tabelle");
}

void zeilenLesen(std::string_view inhalt, std::string_view blatt,
                 const std::function<void(Tabellenzeile&&)>& zeile) {
    const Dateiart art = dateiart(inhalt);
    if (art != Dateiart::paket && !blatt.empty()) {
        throw Tabellenfehler(Tabellenfehler::Art::blatt,
                             "ist eine Textdatei ohne Tabellenblätter; --blatt gilt nur für "
                             ".xlsx und .ods");
    }
    switch (art) {
    case Dateiart::tab:
        tabLesen(inhalt, zeile);
        return;
    case Dateiart::csv:
        csvLesen(inhalt, zeile);
        return;
    case Dateiart::paket:
        break;
    }
    if (inhalt.starts_with(verbunddatei)) {
        throw Tabellenfehler(Tabellenfehler::Art::format,
                             "ist eine Excel-Mappe im alten Format (.xls) oder mit einem Kennwort "
                             "gespeichert; gelesen werden .xlsx, .ods und CSV (die Mappe ohne "
                             "Kennwort als .xlsx speichern)");
    }
    const Paket paket(inhalt);
    if (mappenart(paket) == Mappenart::ods) {
        odsLesen(paket, blatt, zeile);
    } else {
        xlsxLesen(paket, blatt, zeile);
    }
}

std::vector<std::string> blattnamen(std::string_view inhalt) {
    // Text and compound files give an empty list rather than an error; a zip that is no
    // spreadsheet still throws from mappenart.
    if (dateiart(inhalt) != Dateiart::paket || inhalt.starts_with(verbunddatei)) {
        return {};
    }
    const Paket paket(inhalt);
    return mappenart(paket) == Mappenart::ods ? odsBlaetter(paket) : xlsxBlaetter(paket);
}

} // namespace brivano::tabelle
