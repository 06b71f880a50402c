/*
 * Computes a whole CSV or TAB list held in memory for the page. The reader hands its rows one by
 * one to a lambda: the first fixes which input field each column feeds, and each later one is
 * calculated from those columns. A complete row is appended to both output texts and added to the
 * totals; an incomplete one leaves only an entry in the error list, and the rows after it still
 * run.
 */
#include "Liste.h"

#include "beispiel/Beispielrechnung.h"
#include "export/Beispielsaetze.h"
#include "tabelle/Mappenleser.h"
#include "tabelle/Tabellenleser.h"
#include "tabelle/Textzeilen.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <cmath>

namespace brivano::seite {

namespace {

// A field's amount in cents; the figures of a completed calculation are all numbers.
long long cents(const std::string& text) {
    // Rounds instead of cutting off, since a decimal amount is rarely exact in binary: 0.29 * 100
    // gives 28.999999999999996, which truncation would turn into 28 cents.
    return std::llround(textZuZahl(text) * 100);
}

} // namespace

Listenergebnis listeRechnen(std::string_view inhalt, const Beispieleingabe& basis,
                            Dateiformat format) {
    Listenergebnis ergebnis;
    std::vector<const Eingabefeld*> spalten;
    bool kopf = true;
    Zeilenrechnung zeilen(basis);
    std::vector<std::string_view> zellen;
    const tabelle::Dateiart art = tabelle::dateiart(inhalt);
    if (art == tabelle::Dateiart::paket) {
        ergebnis.kopffehler = "Arbeitsmappen (.xlsx, .ods) liest die Seite im Browser noch nicht; "
                              "bitte als CSV oder TAB-Liste speichern";
        return ergebnis;
    }
    const auto zeile = [&](tabelle::Tabellenzeile&& z) {
        // The reader keeps delivering rows after a bad header; without this exit they would be
        // calculated with the incomplete column list.
        if (!ergebnis.kopffehler.empty()) {
            return;
        }
        if (kopf) {
            kopf = false;
            for (std::size_t i = 0; i < z.zellen.size(); ++i) {
                const Eingabefeld* feld = findeEingabefeld(z.zellen[i].text);
                if (feld == nullptr) {
                    ergebnis.kopffehler = "Zeile 1, Spalte " + std::to_string(i + 1) +
                                          ": unbekannter Spaltenname \"" + z.zellen[i].text + "\"";
                    return;
                }
                // Position i here belongs to cell i of every later row, so the order must stay
                // that of the header.
                spalten.push_back(feld);
            }
            return;
        }
        zellen.clear();
        for (const tabelle::Zelle& zelle : z.zellen) {
            // Only a view: it is valid as long as z lives, hence the clearing and refilling for
            // each row.
            zellen.emplace_back(zelle.text);
        }
        const Zeilenausgang ausgang = zeilen.rechnen(spalten, zellen);
        if (!ausgang.ergebnis.vollstaendig) {
            ergebnis.fehler.push_back({z.nummer, std::string(ausgang.spalte), ausgang.text});
            return;
        }
        const Beispieleingabe& e = zeilen.eingabe();
        const Beispiel b{beispielName(e.name), e.rechnung, e.einstellungen,
                         ausgang.ergebnis.abgaben};
        datenzeileAnhaengen(ergebnis.kug, Beispieldatei::kug, b, format);
        datenzeileAnhaengen(ergebnis.abgaben, Beispieldatei::abgaben, b, format);
        ++ergebnis.gerechnet;
        const Ergebnisfelder& f = e.rechnung.felder;
        // Whole cents add up exactly, where a sum of doubles would gather rounding errors over a
        // long list.
        ergebnis.BME_OUT_2 += cents(f.BME_OUT_2);
        ergebnis.KUG_OUT += cents(f.KUG_OUT);
        ergebnis.VOLL_NETTO += cents(f.VOLL_NETTO);
        ergebnis.ETV_NETTO += cents(f.ETV_NETTO);
        ergebnis.Ueberweisung += cents(f.Ueberweisung);
        ergebnis.NETTOVERLUST += cents(f.NETTOVERLUST);
    };
    // A reading error also lands in kopffehler, so a non-empty kopffehler does not mean that
    // gerechnet is 0.
    try {
        if (art == tabelle::Dateiart::csv) {
            tabelle::csvLesen(inhalt, zeile);
        } else {
            tabelle::tabLesen(inhalt, zeile);
        }
    } catch (const tabelle::Tabellenfehler& fehler) {
        // The rows before stay computed; the list says where reading stopped.
        ergebnis.kopffehler = fehler.what();
    }
    return ergebnis;
}

} // namespace brivano::seite
