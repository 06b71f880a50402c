/*
 * Turns finished calculation details into text for the command line. detailtext sets two tables
 * one below the other, while verlaufstext writes one row for each hours cut. Nothing is calculated
 * here.
 */
#include "Detailausgabe.h"

#include "Spaltensatz.h"
#include "export/Beispielsaetze.h"
#include "zahltext/Zahltext.h"

namespace brivano::befehlszeile {

std::string detailtext(const Details& d) {
    std::string text = "\nAbgaben beider Lohnsteuerläufe\n";
    std::vector<std::vector<std::string>> tabelle;
    // The empty first cell stands above the row titles, so that the captions from spalten begin
    // over the column voll.
    tabelle.push_back({""});
    tabelle.back().insert(tabelle.back().end(), d.spalten.begin(), d.spalten.end());
    for (const Abgabenzeile& z : d.abgaben) {
        tabelle.push_back({z.titel, z.voll, z.reduziert, z.differenz});
    }
    spaltenSetzen(text, tabelle);

    text += "\nKurzarbeitergeld\n";
    std::vector<std::vector<std::string>> leistung;
    for (const Leistungszeile& z : d.leistung) {
        leistung.push_back({z.titel, z.wert});
    }
    spaltenSetzen(text, leistung);
    return text;
}

std::string verlaufstext(const std::vector<Verlaufspunkt>& verlauf, bool kopf) {
    std::string text;
    // Without the heading, rows can be added below one written earlier; an empty verlauf then
    // gives an empty text.
    if (kopf) {
        // The cut as the window's list is captioned, the rest as KUG.txt names its columns.
        text = zeile({"Stundenreduktion", "reduzierte Arbeitszeit", "reduziertes Bruttoeinkommen",
                      "Kurzarbeitsgeld (KUG)", "reduzierten Nettoeinkommen", "Überweisungsbetrag",
                      "Nettoverlust durch Kurzarbeit"},
                     "\n");
    }
    for (const Verlaufspunkt& p : verlauf) {
        const Ergebnisfelder& f = p.felder;
        // The order must match the seven captions above. The hours are numbers and need
        // converting; the amounts are already text.
        text += zeile({zahlZuText(p.Stundenreduktion), zahlZuText(p.Reststunden), f.BME_OUT_2,
                       f.KUG_OUT, f.ETV_NETTO, f.Ueberweisung, f.NETTOVERLUST},
                      "\n");
    }
    return text;
}

} // namespace brivano::befehlszeile
