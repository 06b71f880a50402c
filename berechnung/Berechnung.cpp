#include "Berechnung.h"

#include "engines/kug/KUG_Satz.h"
#include "engines/lohnsteuer/Nettolohn.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <array>
#include <utility>

namespace brivano {

namespace {

// The result fields with the step that first writes each; a failure in step s empties every
// field whose first write is s or later.
std::array<std::pair<int, std::string*>, 7> ersteSchreibschritte(Ergebnisfelder& f) {
    return {{{3, &f.BME_OUT_2},
             {4, &f.Pausch_Netto},
             {6, &f.KUG_OUT},
             {9, &f.VOLL_NETTO},
             {10, &f.ETV_NETTO},
             {11, &f.Ueberweisung},
             {12, &f.NETTOVERLUST}}};
}

// The twelve steps; with `vollzeit` filled, steps 4 and 9 take the figures of the full gross
// from it, and a complete calculation fills an empty one.
Rechenstand schritte(Rechnung& r, const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                     Abgaben& abgaben, Vollzeitwerte* vollzeit) {
    const Vollzeitwerte* vorher = vollzeit != nullptr && vollzeit->gefuellt ? vollzeit : nullptr;
    Ergebnisfelder& f = r.felder;
    int schritt = 1;
    r.vollstaendig = false;
    Zwischenwerte& z = r.zwischen;
    z = Zwischenwerte{};
    try {
        r.Regelarbeitszeit = r.Stunden35 ? 35 : 40;

        schritt = 2;
        const double stundenweg = textZuZahl(r.Stundenreduktion, Eingabe::Stundenreduktion);
        r.Arbeitszeitanteil = (r.Regelarbeitszeit - stundenweg) * (100.0 / r.Regelarbeitszeit);

        schritt = 3;
        const double brutto = textZuZahl(r.Bruttomonatsentgelt, Eingabe::Bruttomonatsentgelt);
        f.BME_OUT_2 = zahlZuText((r.Arbeitszeitanteil / 100) * brutto);

        schritt = 4;
        // Each engine's settings are converted once for its two calls; a conversion that fails
        // does so in the step of the engine's first call, as it would there.
        const KUG_Merkmale merkmale = vorher ? vorher->merkmale : KUG_Merkmale_lesen(einstellungen);
        f.Pausch_Netto = vorher ? vorher->Pausch_Netto
                                : KUERZEN(zahlZuText(KUG_Satz(brutto, merkmale, BBGZ_Ost)));

        schritt = 5;
        // The reduced gross enters the allowance engine uncut.
        z.KUG_Satz_reduziert =
            KUERZEN(zahlZuText(KUG_Satz(textZuZahl(f.BME_OUT_2), merkmale, BBGZ_Ost)));

        schritt = 6;
        f.KUG_OUT = zahlZuText(textZuZahl(f.Pausch_Netto) - textZuZahl(z.KUG_Satz_reduziert));

        schritt = 7;
        f.BME_OUT_2 = KUERZEN(f.BME_OUT_2);

        schritt = 8;
        f.KUG_OUT = KUERZEN(f.KUG_OUT);

        schritt = 9;
        Laufwerte laufwerte;
        if (vorher) {
            laufwerte = vorher->laufwerte;
            z.voll = vorher->voll;
            r.LSt_Brutto = z.voll.Brutto;
            r.LSt_Netto = z.voll.Netto;
            abgaben = z.voll.abgaben;
            f.VOLL_NETTO = vorher->VOLL_NETTO;
        } else {
            r.LSt_Brutto = textZuGanzzahl(r.Bruttomonatsentgelt, Eingabe::Bruttomonatsentgelt);
            laufwerte = Laufwerte_lesen(einstellungen, BBGZ_Ost);
            r.LSt_Netto = Nettolohn(r.LSt_Brutto, laufwerte, einstellungen, abgaben);
            z.voll = {r.LSt_Brutto, r.LSt_Netto, abgaben};
            f.VOLL_NETTO = zahlZuText(r.LSt_Netto);
        }

        schritt = 10;
        // The second wage-tax run sees the reduced gross cut, then in whole euros.
        r.LSt_Brutto = textZuGanzzahl(f.BME_OUT_2);
        r.LSt_Netto = Nettolohn(r.LSt_Brutto, laufwerte, einstellungen, abgaben);
        z.reduziert = {r.LSt_Brutto, r.LSt_Netto, abgaben};
        f.ETV_NETTO = zahlZuText(r.LSt_Netto);

        schritt = 11;
        f.Ueberweisung = zahlZuText(textZuZahl(f.KUG_OUT) + r.LSt_Netto);

        schritt = 12;
        f.NETTOVERLUST = KUERZEN(zahlZuText(textZuZahl(f.VOLL_NETTO) - textZuZahl(f.Ueberweisung)));
        r.vollstaendig = true;
        if (vollzeit != nullptr && !vorher) {
            *vollzeit = {true, merkmale, laufwerte, f.Pausch_Netto, z.voll, f.VOLL_NETTO};
        }
        return {alleSchritte, std::nullopt};
    } catch (Rechenfehler& fehler) {
        for (auto& [erster, feld] : ersteSchreibschritte(f)) {
            if (erster >= schritt) {
                feld->clear();
            }
        }
        // The settings name themselves where they are converted; from step 3 on, every other
        // figure is derived from the gross (an overflow of a huge gross, say).
        if (schritt >= 3) {
            fehler.zuordnen(Eingabe::Bruttomonatsentgelt);
        }
        return {schritt - 1, std::move(fehler)};
    }
}

} // namespace

Rechenstand BERECHNEN(Rechnung& rechnung, const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                      Abgaben& abgaben) {
    return schritte(rechnung, einstellungen, BBGZ_Ost, abgaben, nullptr);
}

Rechenstand BERECHNEN(Rechnung& rechnung, const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                      Abgaben& abgaben, Vollzeitwerte& vollzeit) {
    return schritte(rechnung, einstellungen, BBGZ_Ost, abgaben, &vollzeit);
}

} // namespace brivano
