#include "Berechnung.h"

#include "engines/kug/KUG_Satz.h"
#include "engines/lohnsteuer/Nettolohn.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahlschreiben.h"
#include "zahltext/Zahltext.h"

#include <array>
#include <cstring>
#include <utility>

namespace brivano {

namespace {

// The result fields with the step that first writes each; a failure in a step empties every
// field whose first write is that step or a later one.
std::array<std::pair<Schritt, std::string*>, 7> ersteSchreibschritte(Ergebnisfelder& f) {
    return {{{Schritt::bruttoReduziert, &f.BME_OUT_2},
             {Schritt::pauschNetto, &f.Pausch_Netto},
             {Schritt::kug, &f.KUG_OUT},
             {Schritt::laufVoll, &f.VOLL_NETTO},
             {Schritt::laufReduziert, &f.ETV_NETTO},
             {Schritt::ueberweisung, &f.Ueberweisung},
             {Schritt::nettoverlust, &f.NETTOVERLUST}}};
}

} // namespace

Rechenstand BERECHNEN(Rechnung& r, const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                      Abgaben& abgaben, Rechenvorrat* vorrat) {
    KUG_Steuertafel* const tafel = vorrat != nullptr ? &vorrat->tafel : nullptr;
    // KUG_Satz of a gross, cut, into a field; the value of the cut text.
    const auto kugSatzGekuerzt = [&](double brutto, const KUG_Merkmale& merkmale,
                                     std::string& feld) {
        return vorrat != nullptr
                   ? vorrat->pauschal.schreiben(brutto, merkmale, BBGZ_Ost, tafel, feld)
                   : gekuerztZuText(KUG_Satz(brutto, merkmale, BBGZ_Ost), feld);
    };
    // With the figures of the full gross kept, the steps on the full gross take them; a
    // calculation that completes fills an empty one.
    Vollzeitwerte* const vollzeit =
        vorrat != nullptr && vorrat->vollzeit ? &*vorrat->vollzeit : nullptr;
    const Vollzeitwerte* const vorher =
        vollzeit != nullptr && vollzeit->gefuellt ? vollzeit : nullptr;
    Ergebnisfelder& f = r.felder;
    Schritt schritt = Schritt::regelarbeitszeit;
    r.vollstaendig = false;
    Zwischenwerte& z = r.zwischen;
    // Reset member by member, the text keeping its storage; each run is written as the last
    // act of its step, so a failure resets the runs of the steps it did not complete.
    z.KUG_Satz_reduziert.clear();
    z.werte = {};
    try {
        r.Regelarbeitszeit = r.Stunden35 ? 35 : 40;

        schritt = Schritt::arbeitszeitanteil;
        const double stundenweg = textZuZahl(r.Stundenreduktion, Eingabe::Stundenreduktion);
        r.Arbeitszeitanteil = (r.Regelarbeitszeit - stundenweg) * (100.0 / r.Regelarbeitszeit);

        schritt = Schritt::bruttoReduziert;
        const double brutto = textZuZahl(r.Bruttomonatsentgelt, Eingabe::Bruttomonatsentgelt);
        // From here on the steps read back texts that this calculation wrote. Writing a text
        // tells its value, exactly the double that reading it gives, so it is not read again;
        // gelesen() reads only a text that does not read back, and fails where reading would.
        double reduziertGekuerzt = 0; // the value of the text that Schritt::bruttoKuerzen cuts
        double reduziert =
            zahlZuText((r.Arbeitszeitanteil / 100) * brutto, f.BME_OUT_2, reduziertGekuerzt);

        schritt = Schritt::pauschNetto;
        // Each engine's settings are converted once for its two calls; a conversion that fails
        // does so in the step of the engine's first call, as it would there.
        const KUG_Merkmale merkmale = vorher ? vorher->merkmale : kugMerkmaleLesen(einstellungen);
        double pauschal = 0;
        if (vorher) {
            f.Pausch_Netto = vorher->Pausch_Netto;
            pauschal = textZuZahl(f.Pausch_Netto);
        } else {
            pauschal = kugSatzGekuerzt(brutto, merkmale, f.Pausch_Netto);
        }

        schritt = Schritt::kugSatzReduziert;
        // The reduced gross enters the allowance engine uncut.
        const double reduziertWert = gelesen(reduziert, f.BME_OUT_2);
        double kWert = pauschal;
        if (reduziertWert == brutto) {
            // No hours cut: the share of the full gross, whose cut text Pausch_Netto holds.
            z.KUG_Satz_reduziert = f.Pausch_Netto;
        } else {
            kWert = kugSatzGekuerzt(reduziertWert, merkmale, z.KUG_Satz_reduziert);
        }

        schritt = Schritt::kug;
        double kugGekuerzt = 0;
        double kug =
            zahlZuText(gelesen(pauschal, f.Pausch_Netto) - gelesen(kWert, z.KUG_Satz_reduziert),
                       f.KUG_OUT, kugGekuerzt);

        schritt = Schritt::bruttoKuerzen;
        reduziert = KUERZEN(f.BME_OUT_2, reduziert, reduziertGekuerzt);

        schritt = Schritt::kugKuerzen;
        kug = KUERZEN(f.KUG_OUT, kug, kugGekuerzt);

        schritt = Schritt::laufVoll;
        Laufwerte laufwerte;
        double voll = 0;
        if (vorher) {
            laufwerte = vorher->laufwerte;
            r.LSt_Brutto = vorher->voll.Brutto;
            r.LSt_Netto = vorher->voll.Netto;
            abgaben = vorher->voll.abgaben;
            f.VOLL_NETTO = vorher->VOLL_NETTO;
            voll = textZuZahl(f.VOLL_NETTO);
            z.voll = vorher->voll;
        } else {
            r.LSt_Brutto = ganzzahlVon(brutto, r.Bruttomonatsentgelt);
            laufwerte = laufwerteLesen(einstellungen, BBGZ_Ost);
            r.LSt_Netto = Nettolohn(r.LSt_Brutto, laufwerte, einstellungen, abgaben);
            voll = zahlZuText(r.LSt_Netto, f.VOLL_NETTO);
            z.voll = {r.LSt_Brutto, r.LSt_Netto, abgaben};
        }

        schritt = Schritt::laufReduziert;
        // The second wage-tax run sees the reduced gross cut, then in whole euros.
        r.LSt_Brutto = ganzzahlVon(reduziert, f.BME_OUT_2);
        if (r.LSt_Brutto == z.voll.Brutto) {
            // The whole euros of the full gross again (no hours cut): the same run, whose net
            // pay, deductions and text the full run gave; `abgaben` holds its deductions.
            r.LSt_Netto = z.voll.Netto;
            f.ETV_NETTO = f.VOLL_NETTO;
            z.werte.ETV_NETTO = voll;
            z.reduziert = z.voll;
        } else {
            r.LSt_Netto = Nettolohn(r.LSt_Brutto, laufwerte, einstellungen, abgaben);
            z.werte.ETV_NETTO = zahlZuText(r.LSt_Netto, f.ETV_NETTO);
            z.reduziert = {r.LSt_Brutto, r.LSt_Netto, abgaben};
        }

        schritt = Schritt::ueberweisung;
        z.werte.KUG_OUT = gelesen(kug, f.KUG_OUT);
        const double betrag = z.werte.KUG_OUT + r.LSt_Netto;
        double ueberweisung = voll;
        if (std::memcmp(&betrag, &z.voll.Netto, sizeof betrag) == 0) { // to the last bit
            // The full run's net pay and no allowance (no hours cut): its text again.
            f.Ueberweisung = f.VOLL_NETTO;
        } else {
            ueberweisung = zahlZuText(betrag, f.Ueberweisung);
        }
        z.werte.Ueberweisung = ueberweisung;

        schritt = Schritt::nettoverlust;
        z.werte.VOLL_NETTO = gelesen(voll, f.VOLL_NETTO);
        gekuerztZuText(z.werte.VOLL_NETTO - gelesen(ueberweisung, f.Ueberweisung), f.NETTOVERLUST);
        r.vollstaendig = true;
        if (vollzeit != nullptr && vorher == nullptr) {
            *vollzeit = {true, merkmale, laufwerte, f.Pausch_Netto, z.voll, f.VOLL_NETTO};
        }
        Rechenstand stand; // built in place: a braced return zeroes the whole failure
        stand.schritte = alleSchritte;
        return stand;
    } catch (Rechenfehler& fehler) {
        if (schritt <= Schritt::laufVoll) {
            z.voll = {};
        }
        if (schritt <= Schritt::laufReduziert) {
            z.reduziert = {};
        }
        for (auto& [erster, feld] : ersteSchreibschritte(f)) {
            if (erster >= schritt) {
                feld->clear();
            }
        }
        // The settings name themselves where they are converted; from the reduced gross on,
        // every other figure is derived from the gross (an overflow of a huge gross, say).
        if (schritt >= Schritt::bruttoReduziert) {
            fehler.zuordnen(Eingabe::Bruttomonatsentgelt);
        }
        return {static_cast<int>(schritt) - 1, std::move(fehler)};
    }
}

} // namespace brivano
