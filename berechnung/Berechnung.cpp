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
// from it, and a complete calculation fills an empty one. With `tafel`, the allowance engine
// keeps its deductions there.
Rechenstand schritte(Rechnung& r, const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                     Abgaben& abgaben, Vollzeitwerte* vollzeit, KUG_Steuertafel* tafel) {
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
        // From here on the steps read back texts that this calculation wrote. Writing a text
        // tells its value, exactly the double that reading it gives, so it is not read again;
        // gelesen() reads only a text that does not read back, and fails where reading would.
        double reduziertGekuerzt = 0; // the value of the text that step 7 cuts, known here
        double reduziert =
            zahlZuText((r.Arbeitszeitanteil / 100) * brutto, f.BME_OUT_2, reduziertGekuerzt);

        schritt = 4;
        // Each engine's settings are converted once for its two calls; a conversion that fails
        // does so in the step of the engine's first call, as it would there.
        const KUG_Merkmale merkmale = vorher ? vorher->merkmale : KUG_Merkmale_lesen(einstellungen);
        const auto kugSatz = [&](double entgelt) {
            return tafel != nullptr ? KUG_Satz(entgelt, merkmale, BBGZ_Ost, *tafel)
                                    : KUG_Satz(entgelt, merkmale, BBGZ_Ost);
        };
        double pauschal = 0;
        if (vorher) {
            f.Pausch_Netto = vorher->Pausch_Netto;
            pauschal = textZuZahl(f.Pausch_Netto);
        } else {
            pauschal = gekuerztZuText(kugSatz(brutto), f.Pausch_Netto);
        }

        schritt = 5;
        // The reduced gross enters the allowance engine uncut.
        const double kWert =
            gekuerztZuText(kugSatz(gelesen(reduziert, f.BME_OUT_2)), z.KUG_Satz_reduziert);

        schritt = 6;
        double kugGekuerzt = 0;
        double kug =
            zahlZuText(gelesen(pauschal, f.Pausch_Netto) - gelesen(kWert, z.KUG_Satz_reduziert),
                       f.KUG_OUT, kugGekuerzt);

        schritt = 7;
        reduziert = KUERZEN(f.BME_OUT_2, reduziert, reduziertGekuerzt);

        schritt = 8;
        kug = KUERZEN(f.KUG_OUT, kug, kugGekuerzt);

        schritt = 9;
        Laufwerte laufwerte;
        double voll = 0;
        if (vorher) {
            laufwerte = vorher->laufwerte;
            z.voll = vorher->voll;
            r.LSt_Brutto = z.voll.Brutto;
            r.LSt_Netto = z.voll.Netto;
            abgaben = z.voll.abgaben;
            f.VOLL_NETTO = vorher->VOLL_NETTO;
            voll = textZuZahl(f.VOLL_NETTO);
        } else {
            r.LSt_Brutto = ganzzahlVon(brutto, r.Bruttomonatsentgelt);
            laufwerte =
                Laufwerte_lesen(einstellungen, BBGZ_Ost, merkmale.Steuerklasse, merkmale.Kindfrei);
            r.LSt_Netto = Nettolohn(r.LSt_Brutto, laufwerte, einstellungen, abgaben);
            z.voll = {r.LSt_Brutto, r.LSt_Netto, abgaben};
            voll = zahlZuText(r.LSt_Netto, f.VOLL_NETTO);
        }

        schritt = 10;
        // The second wage-tax run sees the reduced gross cut, then in whole euros.
        r.LSt_Brutto = ganzzahlVon(reduziert, f.BME_OUT_2);
        r.LSt_Netto = Nettolohn(r.LSt_Brutto, laufwerte, einstellungen, abgaben);
        z.reduziert = {r.LSt_Brutto, r.LSt_Netto, abgaben};
        zahlZuText(r.LSt_Netto, f.ETV_NETTO);

        schritt = 11;
        const double ueberweisung =
            zahlZuText(gelesen(kug, f.KUG_OUT) + r.LSt_Netto, f.Ueberweisung);

        schritt = 12;
        gekuerztZuText(gelesen(voll, f.VOLL_NETTO) - gelesen(ueberweisung, f.Ueberweisung),
                       f.NETTOVERLUST);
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
    return schritte(rechnung, einstellungen, BBGZ_Ost, abgaben, nullptr, nullptr);
}

Rechenstand BERECHNEN(Rechnung& rechnung, const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                      Abgaben& abgaben, Vollzeitwerte& vollzeit) {
    return schritte(rechnung, einstellungen, BBGZ_Ost, abgaben, &vollzeit, nullptr);
}

Rechenstand BERECHNEN(Rechnung& rechnung, const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                      Abgaben& abgaben, KUG_Steuertafel& tafel) {
    return schritte(rechnung, einstellungen, BBGZ_Ost, abgaben, nullptr, &tafel);
}

} // namespace brivano
