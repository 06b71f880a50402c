/*
 * Calculates a tab-separated batch in one pass. The header line decides which input field each
 * column sets; every later line starts from the command line's values, takes its own cells over
 * them, is calculated and goes to the line output. A bad line is reported with its number and
 * skipped, while an unusable header or a read error ends the batch with an exception. The fields
 * are views into the line buffer, so they hold only until the next line is read.
 */
#include "Stapel.h"

#include "Echo.h"
#include "Einzelrechnung.h"
#include "Zeilenleser.h"

#include <ios>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace brivano::rechner {

namespace {

// The fields of one line, as views into it.
void teilen(std::string_view zeile, std::vector<std::string_view>& felder) {
    felder.clear();
    std::size_t anfang = 0;
    while (true) {
        const std::size_t tab = zeile.find('\t', anfang);
        if (tab == std::string_view::npos) {
            // The text after the last tab is a field even when it is empty: "a", two tabs and "b"
            // give three fields, and a tab at the end of a line gives an empty last one.
            felder.push_back(zeile.substr(anfang));
            return;
        }
        felder.push_back(zeile.substr(anfang, tab - anfang));
        anfang = tab + 1;
    }
}

// What the stream buffer's exception says of a failed read.
std::string lesefehler(const std::exception& f) {
    const auto* ios = dynamic_cast<const std::ios_base::failure*>(&f);
    // Only in these two categories is the code a system error number. A stream's own code, such as
    // io_errc::stream, would otherwise be given the text of an unrelated system error.
    if (ios != nullptr && (ios->code().category() == std::generic_category() ||
                           ios->code().category() == std::system_category())) {
        return fehlergrund(ios->code().value());
    }
    return echo(f.what());
}

// Finds the input field for each column; the result keeps the order of the columns, so that index
// i here matches cell i of every line.
std::vector<const Eingabefeld*> spaltenLesen(std::string_view kopfzeile, std::string_view quelle) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    // A byte order mark left in place would become part of the first column's name, which would
    // then not be found.
    if (kopfzeile.starts_with(bom)) {
        kopfzeile.remove_prefix(bom.size());
    }
    std::vector<std::string_view> namen;
    teilen(kopfzeile, namen);
    std::vector<const Eingabefeld*> spalten;
    for (std::size_t i = 0; i < namen.size(); ++i) {
        const Eingabefeld* feld = findeEingabefeld(namen[i]);
        const std::string ort =
            std::string(quelle) + ", Zeile 1, Spalte " + std::to_string(i + 1) + ": ";
        if (feld == nullptr) {
            throw Aufruffehler(ort + "unbekannter Spaltenname \"" + echo(namen[i]) +
                               "\" (erlaubt sind die Namen der Beispieloptionen ohne \"--\")");
        }
        for (const Eingabefeld* frueher : spalten) {
            if (frueher == feld) {
                throw Aufruffehler(ort + "Spalte \"" + std::string(feld->name) +
                                   "\" steht zweimal in der Kopfzeile");
            }
        }
        spalten.push_back(feld);
    }
    return spalten;
}

} // namespace

Stapelbilanz stapelRechnen(std::istream& ein, std::string_view quelle, const Beispieleingabe& basis,
                           const Zeilenwahl& wahl, std::ostream& aus, std::ostream& fehler) {
    std::string zeile;
    // Reads from the buffer, not through the istream, which by default would swallow a read
    // exception and only set its badbit.
    Zeilenleser leser(*ein.rdbuf());
    bool kopfzeile = false;
    try {
        kopfzeile = leser.naechste(zeile);
    } catch (const std::exception& f) {
        throw EinAusgabefehler(std::string(quelle) + ": Lesefehler (" + lesefehler(f) + ")");
    }
    if (!kopfzeile) {
        throw Aufruffehler(std::string(quelle) + ": leer, es fehlt die Kopfzeile mit den Spalten");
    }
    // Checked before the columns are read, because an overlong line comes back empty and would be
    // reported as an unknown column name.
    if (leser.zuLang()) {
        throw Aufruffehler(std::string(quelle) + ", Zeile 1: länger als 1 MiB");
    }
    const std::vector<const Eingabefeld*> spalten = spaltenLesen(zeile, quelle);
    // Opened only once the header line is usable: a refused batch leaves the files alone.
    Zeilenausgabe ausgabe(wahl, aus, false);

    Stapelbilanz bilanz;
    std::vector<std::string_view> felder;
    Beispieleingabe eingabe; // assigned anew for every line, keeping its strings' storage
    std::size_t nummer = 1;
    // Counts one failure per call, so a line may call it once at most; each caller goes straight
    // on to the next line.
    const auto melden = [&](std::string_view spalte, const std::string& text) {
        fehler << "brivano-rechner: " << quelle << ", Zeile " << nummer;
        if (!spalte.empty()) {
            fehler << ", Spalte " << spalte;
        }
        fehler << ": " << text << '\n';
        ++bilanz.gescheitert;
    };
    std::optional<std::string> abbruch; // a read error: the lines before it are still written
    while (true) {
        try {
            if (!leser.naechste(zeile)) {
                break;
            }
        } catch (const std::exception& f) {
            // Kept for later instead of thrown here, since the examples calculated so far may
            // still be waiting in an unwritten block.
            abbruch = std::string(quelle) + ": Lesefehler nach Zeile " + std::to_string(nummer) +
                      " (" + lesefehler(f) + "); die Zeilen davor sind gerechnet";
            break;
        }
        ++nummer;
        if (leser.zuLang()) {
            melden("", "länger als 1 MiB, übersprungen");
            continue;
        }
        // A blank line is neither calculated nor failed. Under a header with a single column this
        // also skips a line whose only cell is empty.
        if (zeile.empty()) {
            continue;
        }
        teilen(zeile, felder);
        if (felder.size() != spalten.size()) {
            if (felder.size() < spalten.size()) {
                // Names the first missing column: with 5 columns and 3 cells, index 3 is the
                // fourth column.
                melden(spalten[felder.size()]->name,
                       "fehlt (die Zeile hat " + std::to_string(felder.size()) + " von " +
                           std::to_string(spalten.size()) + " Feldern)");
            } else {
                melden("", std::to_string(felder.size()) + " Felder, die Kopfzeile nennt nur " +
                               std::to_string(spalten.size()) + " Spalten");
            }
            continue;
        }
        // Starts again from the command line's values, so that no cell or result of the previous
        // line carries over.
        eingabe = basis;
        try {
            for (std::size_t i = 0; i < spalten.size(); ++i) {
                // An empty cell leaves the command line's value in place.
                if (!felder[i].empty()) {
                    // A cell replaces the command line's value, for this line only.
                    setzeEingabe(eingabe, *spalten[i], felder[i], true);
                }
            }
            vervollstaendigen(eingabe);
        } catch (const Eingabefehler& f) {
            melden(f.feld(), f.what());
            continue;
        }
        const Rechenergebnis ergebnis = rechnen(eingabe);
        if (!ergebnis.vollstaendig) {
            melden(ergebnis.fehlerfeld, rechenfehlertext(ergebnis.fehlertext));
            continue;
        }
        ausgabe.schreiben(Beispiel{beispielName(eingabe.name), eingabe.rechnung,
                                   eingabe.einstellungen, ergebnis.abgaben});
        ++bilanz.gerechnet;
    }
    // Comes before the stored read error is thrown; otherwise the last block would be lost.
    ausgabe.abschliessen();
    for (const std::string& hinweis : ausgabe.hinweise()) {
        fehler << "brivano-rechner: " << hinweis << '\n';
    }
    if (abbruch) {
        throw EinAusgabefehler(*abbruch);
    }
    return bilanz;
}

} // namespace brivano::rechner
