/*
 * Turns the settings' texts into numbers and works out one month's net pay from whole-year passes
 * of Jahressteuer. The regular year is always assessed; a one-time payment adds a second pass, and
 * earlier payments a third. Regular amounts are divided by 12, while the differences made by the
 * one-time payment fall into the month in full. The results reach the caller's Abgaben last, and
 * the net pay is formed from those rounded figures.
 */
#include "Nettolohn.h"

#include "Altersentlastung.h"
#include "Jahressteuer.h"
#include "settings/Steuerklasse.h"
#include "zahltext/Rundung.h"
#include "zahltext/Zahltext.h"

#include <array>

namespace brivano {

Laufwerte laufwerteLesen(const Steuereinstellungen& e, bool BBGZ_Ost) {
    Laufwerte w{};
    w.Steuerklasse = steuerklasseLesen(e.Steuerklasse);
    w.Tabelle = e.LSTTAB;
    w.Kindfrei = textZuZahl(e.Kindfrei, Eingabe::Kindfrei);
    w.Kirche = textZuGanzzahl(e.Kirche, Eingabe::Kirche);
    // Sozialabgaben reads this as a percentage or a premium by the KV flag, so the run needs the
    // same settings as this conversion. Under statutory insurance the premium's text is not read
    // at all.
    w.KV_Wert = e.KV ? 15.5 : textZuGanzzahl(e.KV_Beitrag, Eingabe::KV_Beitrag);
    w.Ost = BBGZ_Ost ? 1 : 0;
    w.Freibetrag = textZuGanzzahl(e.Freibetrag, Eingabe::Freibetrag);
    w.Einmal = textZuGanzzahl(e.Einmal, Eingabe::Einmal);
    w.Summe_Einmal = textZuGanzzahl(e.Summe_Einmal, Eingabe::Summe_Einmal);
    return w;
}

namespace {

// The order here must match the indices by which the monthly amounts are written back at the end
// of Nettolohn.
std::array<double, 4> alsFeld(const Beitraege& b) {
    return {b.Rentenversicherung, b.Krankenversicherung, b.Pflegeversicherung,
            b.Arbeitslosenversicherung};
}

} // namespace

BRIVANO_RUNDET_VIEL double Nettolohn(std::int16_t Brutto, const Laufwerte& w,
                                     const Steuereinstellungen& einstellungen, Abgaben& abgaben) {
    const double Zeitraumfaktor = 12;
    const double Splittingfaktor = w.Steuerklasse == 3 ? 2 : 1;
    // What the passes share; a class outside the tables fails here, before anything is written.
    const Passwerte werte =
        passwerte(Splittingfaktor, w.Tabelle, w.Steuerklasse, w.Kindfrei, w.Ost, w.KV_Wert,
                  w.Kirche, Zeitraumfaktor, w.Freibetrag, einstellungen);
    // 12 × 32767 needs more than 16 bits: the annual gross is formed in doubles.
    const auto pass = [&](double Jahresbrutto) {
        return Jahressteuer(Altersentlastung(Jahresbrutto, 0), Jahresbrutto, werte);
    };

    const double Jahresbrutto = Zeitraumfaktor * Brutto;
    const Jahresabgaben laufend =
        Jahressteuer(Altersentlastung(Jahresbrutto, 0), Jahresbrutto, werte);
    const std::array<double, 4> beitraegeLaufend = alsFeld(laufend.beitraege);

    // A one-time payment is taxed by the difference method: the year with it less the year
    // without it (or with the earlier payments alone).
    Steuern einmal;
    double einmalLohnsteuer = 0; // its whole euros
    std::array<double, 4> beitraegeEinmal{};
    // Without a current payment, earlier ones change nothing and the differences stay 0.
    if (w.Einmal > 0) {
        const Jahresabgaben mit = pass(Jahresbrutto + w.Einmal + w.Summe_Einmal);
        einmal.Lohnsteuer = mit.steuern.Lohnsteuer - laufend.steuern.Lohnsteuer;
        const std::array<double, 4> beitraegeMit = alsFeld(mit.beitraege);
        // The ceilings take effect through the difference: in the West, 10000 on top of 60000
        // raises the pension base by only 4800, to 64800.
        for (std::size_t i = 0; i < 4; ++i) {
            beitraegeEinmal[i] = beitraegeMit[i] - beitraegeLaufend[i];
        }
        if (w.Summe_Einmal > 0) {
            const Jahresabgaben bisher = pass(Jahresbrutto + w.Summe_Einmal);
            // The regular year cancels out: with 30000 regular, 1000 earlier and 2000 now, the tax
            // on 33000 less that on 31000 remains.
            einmal.Lohnsteuer =
                einmal.Lohnsteuer - (bisher.steuern.Lohnsteuer - laufend.steuern.Lohnsteuer);
            const std::array<double, 4> beitraegeBisher = alsFeld(bisher.beitraege);
            for (std::size_t i = 0; i < 4; ++i) {
                beitraegeEinmal[i] =
                    beitraegeEinmal[i] - (beitraegeBisher[i] - beitraegeLaufend[i]);
            }
        }
        // Both rest on the uncut tax difference, not on its whole euros: 250.60 gives a surcharge
        // of 13.783, while the wage tax counts 250.
        einmal.Solidaritaetszuschlag = 0.055 * einmal.Lohnsteuer;
        einmal.Kirchensteuer = einmal.Lohnsteuer * w.Kirche * 0.01;
        einmalLohnsteuer = std::floor(einmal.Lohnsteuer);
    }

    // Abgaben is written only from here on, when nothing can fail any more.
    abgaben.KV_Angabe = w.KV_Wert;
    abgaben.Tabelle = static_cast<std::int16_t>(w.Tabelle);
    const Steuern& l = laufend.steuern;
    // The regular annual tax loses its cents before the division: 1000.50 with a one-time tax of
    // 250 gives 1000 / 12 + 250, cut to 333.33.
    abgaben.Lohnsteuer = aufCentGekuerzt(std::floor(l.Lohnsteuer) / 12 + einmalLohnsteuer);
    abgaben.Solidaritaetszuschlag =
        aufCentGekuerzt(l.Solidaritaetszuschlag / 12 + einmal.Solidaritaetszuschlag);
    abgaben.Kirchensteuer = aufCentGekuerzt(l.Kirchensteuer / 12 + einmal.Kirchensteuer);

    std::array<double, 4> monatlich{};
    for (std::size_t i = 0; i < 4; ++i) {
        monatlich[i] = aufCentGerundet(beitraegeEinmal[i] + beitraegeLaufend[i] / 12);
    }
    abgaben.Rentenversicherung = monatlich[0];
    abgaben.Krankenversicherung = monatlich[1];
    abgaben.Pflegeversicherung = monatlich[2];
    abgaben.Arbeitslosenversicherung = monatlich[3];

    return (Brutto + w.Einmal) - Summe(abgaben);
}

} // namespace brivano
