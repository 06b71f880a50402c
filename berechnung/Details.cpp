#include "Details.h"

#include "Abbruchtext.h"
#include "engines/kug/KUG_Satz.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Rundung.h"
#include "zahltext/Zahltext.h"

#include <optional>
#include <string_view>

namespace brivano {

namespace {

std::string stundenText(std::string_view wort, int stunden) {
    return std::string(wort) + " für " + zahlZuText(stunden) + " Stunden";
}

// One row of the table from a figure of each run; the runs not reached give empty texts.
Abgabenzeile zeile(std::string titel, const Lohnsteuerlauf* voll, const Lohnsteuerlauf* reduziert,
                   double (*wert)(const Lohnsteuerlauf&), bool summe = false) {
    Abgabenzeile z{std::move(titel), "", "", "", summe};
    if (voll != nullptr) {
        z.voll = zahlZuText(wert(*voll));
    }
    if (reduziert != nullptr) {
        z.reduziert = zahlZuText(wert(*reduziert));
    }
    if (voll != nullptr && reduziert != nullptr) {
        // Both figures are cent amounts, so their difference is one too; taken in binary, it
        // would show the noise of the subtraction (6,13999999999999 for 6,14).
        z.differenz = zahlZuText(aufCentGerundet(wert(*voll) - wert(*reduziert)));
    }
    return z;
}

std::vector<Abgabenzeile> abgabenzeilen(const Rechnung& r, const Rechenstand& stand,
                                        const Steuereinstellungen& e) {
    const Lohnsteuerlauf* voll = stand.erreicht(Schritt::laufVoll) ? &r.zwischen.voll : nullptr;
    const Lohnsteuerlauf* reduziert =
        stand.erreicht(Schritt::laufReduziert) ? &r.zwischen.reduziert : nullptr;
    std::vector<Abgabenzeile> zeilen;
    zeilen.reserve(11);
    zeilen.push_back(
        zeile("Brutto", voll, reduziert, [](const Lohnsteuerlauf& l) { return double(l.Brutto); }));
    // A one-time payment of the month is part of both net pays; without its line the table
    // would not add up. It has been converted once a run was reached.
    if (voll != nullptr) {
        if (const double einmal = textZuGanzzahl(e.Einmal); einmal != 0) {
            Abgabenzeile z{"Einmalzahlung", zahlZuText(einmal), "", "", false};
            if (reduziert != nullptr) {
                z.reduziert = z.voll;
                z.differenz = "0";
            }
            zeilen.push_back(std::move(z));
        }
    }
    using L = const Lohnsteuerlauf&;
    zeilen.push_back(
        zeile("Lohnsteuer", voll, reduziert, [](L l) { return l.abgaben.Lohnsteuer; }));
    zeilen.push_back(zeile("Solidaritätszuschlag", voll, reduziert,
                           [](L l) { return l.abgaben.Solidaritaetszuschlag; }));
    zeilen.push_back(
        zeile("Kirchensteuer", voll, reduziert, [](L l) { return l.abgaben.Kirchensteuer; }));
    zeilen.push_back(zeile("Rentenversicherung", voll, reduziert,
                           [](L l) { return l.abgaben.Rentenversicherung; }));
    zeilen.push_back(zeile(e.KV ? "Krankenversicherung" : "Eigenanteil an privatKV", voll,
                           reduziert, [](L l) { return l.abgaben.Krankenversicherung; }));
    zeilen.push_back(zeile("Pflegeversicherung", voll, reduziert,
                           [](L l) { return l.abgaben.Pflegeversicherung; }));
    zeilen.push_back(zeile("Arbeitslosenversicherung", voll, reduziert,
                           [](L l) { return l.abgaben.Arbeitslosenversicherung; }));
    zeilen.push_back(zeile(
        "Summe der Abgaben", voll, reduziert, [](L l) { return Summe(l.abgaben); }, true));
    zeilen.push_back(zeile(
        "Netto", voll, reduziert, [](L l) { return l.Netto; }, true));
    return zeilen;
}

// "60 % (kein Kinderfreibetrag)" or "67 % (Kinderfreibetrag 0,5)"; empty while the settings
// cannot be read (the lists have no selection yet).
std::string leistungssatzText(const Steuereinstellungen& e) {
    std::optional<KUG_Merkmale> merkmale;
    try {
        merkmale = kugMerkmaleLesen(e);
    } catch (const Rechenfehler&) {
        return "";
    }
    const std::string prozent = zahlZuText(100 * Leistungssatz(*merkmale)) + " %";
    if (merkmale->Kindfrei > 0) {
        return prozent + " (Kinderfreibetrag " + e.Kindfrei + ")";
    }
    return prozent + " (kein Kinderfreibetrag)";
}

std::vector<Leistungszeile> leistungszeilen(const Rechnung& r, const Rechenstand& stand,
                                            const Steuereinstellungen& e, int N, int M) {
    const auto wennErreicht = [&stand](Schritt schritt, const std::string& wert) {
        return stand.erreicht(schritt) ? wert : std::string();
    };
    return {
        {"Leistungssatz", leistungssatzText(e)},
        {"Leistungssatz × Pauschalnetto für " + zahlZuText(N) + " Stunden",
         wennErreicht(Schritt::pauschNetto, r.felder.Pausch_Netto)},
        {"Leistungssatz × Pauschalnetto für " + zahlZuText(M) + " Stunden",
         wennErreicht(Schritt::kugSatzReduziert, r.zwischen.KUG_Satz_reduziert)},
        {"KUG (Nettobetrag) = Differenz", wennErreicht(Schritt::kugKuerzen, r.felder.KUG_OUT)},
    };
}

} // namespace

std::vector<Verlaufspunkt> verlaufErmitteln(const Rechnung& rechnung,
                                            const Steuereinstellungen& einstellungen,
                                            bool BBGZ_Ost) {
    Rechnung r;
    r.Stunden35 = rechnung.Stunden35;
    r.Bruttomonatsentgelt = rechnung.Bruttomonatsentgelt;
    const std::int16_t N = r.Stunden35 ? 35 : 40;
    Abgaben abgaben;
    // The steps on the full gross are the same for every cut: the first complete calculation
    // keeps them for the rest.
    Rechenvorrat vorrat;
    vorrat.vollzeit.emplace();
    std::vector<Verlaufspunkt> verlauf;
    verlauf.reserve(static_cast<std::size_t>(N) + 1);
    for (std::int16_t c = 0; c <= N; ++c) {
        r.Stundenreduktion = zahlZuText(c);
        const bool vollstaendig =
            BERECHNEN(r, einstellungen, BBGZ_Ost, abgaben, &vorrat).vollstaendig();
        verlauf.push_back(
            {c, static_cast<std::int16_t>(N - c), vollstaendig, r.felder, r.zwischen.werte});
    }
    return verlauf;
}

Details detailsErmitteln(const Rechnung& rechnung, const Rechenstand& stand,
                         const Steuereinstellungen& einstellungen, bool BBGZ_Ost) {
    Details d;
    d.vollstaendig = stand.vollstaendig();
    if (stand.ursache) {
        d.abbruch = abbruchtext(*stand.ursache, rechnung, einstellungen);
    }
    d.Regelarbeitszeit = rechnung.Regelarbeitszeit; // the calculation's first step sets it
    // The hours as this calculation took them: the window sets its own count of the hours still
    // worked only after the calculation when the regular hours are switched.
    d.Reststunden = rechnung.Reststunden;
    d.Stundenreduktion = static_cast<std::int16_t>(d.Regelarbeitszeit - d.Reststunden);
    try {
        const double c = textZuZahl(rechnung.Stundenreduktion);
        if (c >= 0 && c <= d.Regelarbeitszeit) {
            d.Stundenreduktion = static_cast<std::int16_t>(c);
            d.Reststunden = static_cast<std::int16_t>(d.Regelarbeitszeit - c);
        }
    } catch (const Rechenfehler&) {
    }
    d.spalten = {stundenText("Brutto", d.Regelarbeitszeit), stundenText("Brutto", d.Reststunden),
                 "Differenz"};
    d.abgaben = abgabenzeilen(rechnung, stand, einstellungen);
    d.leistung = leistungszeilen(rechnung, stand, einstellungen, d.Regelarbeitszeit, d.Reststunden);
    d.verlauf = verlaufErmitteln(rechnung, einstellungen, BBGZ_Ost);
    return d;
}

} // namespace brivano
