/*
 * Computes the benefit for one monthly gross: the gross is rounded to its step and capped, wage
 * tax and surcharge are looked up or computed on twelve times that amount, and the benefit rate is
 * applied to what remains after the flat 21 %. The settings are converted beforehand by
 * kugMerkmaleLesen, so one conversion serves many calls of KUG_Satz.
 */
#include "KUG_Satz.h"

#include "KUG_Jahressteuer.h"
#include "settings/Steuerklasse.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <cmath>

namespace brivano {

KUG_Merkmale kugMerkmaleLesen(const Steuereinstellungen& einstellungen) {
    // A braced list is evaluated left to right, so a bad tax class is reported before a bad child
    // allowance.
    return {steuerklasseLesen(einstellungen.Steuerklasse),
            textZuZahl(einstellungen.Kindfrei, Eingabe::Kindfrei)};
}

namespace {

// The monthly wage tax and surcharge of one gross at its step: both annual amounts are added
// before the division by 12, then rounded down to the cent.
double Steuerabzug(double Bemessungsbrutto, int Steuerklasse) {
    const double Splittingfaktor = Steuerklasse == 3 ? 2 : 1;
    const double Jahreslohn = 12 * Bemessungsbrutto;
    const KUG_Steuer steuer = KUG_Jahressteuer(Jahreslohn, Splittingfaktor, Steuerklasse);
    return std::floor((100 * steuer.Jahreslohnsteuer + 100 * steuer.Jahressolidaritaetszuschlag) /
                      12) /
           100;
}

} // namespace

double KUG_Satz(double Brutto, const KUG_Merkmale& merkmale, bool BBGZ_Ost,
                KUG_Steuertafel* tafel) {
    // Nearest multiple of 20, halves going up: 2509.99 -> 2500, 2510 -> 2520.
    double Bemessungsbrutto =
        20 * std::floor((endlich(100 * Brutto, "Bemessungsbrutto") + 1000) / 2000);
    const double grenze = Beitragsbemessungsgrenze(BBGZ_Ost);
    // The cap has to follow the rounding, since 4550 is no multiple of 20: a gross of 4550 first
    // becomes 4560 and is then cut back to 4550.
    if (Bemessungsbrutto > grenze) {
        Bemessungsbrutto = grenze;
    }
    double* const platz =
        tafel != nullptr ? tafel->platz(Bemessungsbrutto, merkmale.Steuerklasse) : nullptr;
    double abzug = 0;
    // NaN marks an empty place because 0 is a valid deduction for a low gross; it needs isnan, as
    // NaN equals nothing, itself included.
    if (platz != nullptr && !std::isnan(*platz)) {
        abzug = *platz;
    } else {
        abzug = Steuerabzug(Bemessungsbrutto, merkmale.Steuerklasse);
        if (platz != nullptr) {
            *platz = abzug;
        }
    }
    const double Sozialpauschale = 0.21 * Bemessungsbrutto;
    const double Pauschalnetto = Bemessungsbrutto - (abzug + Sozialpauschale);
    return endlich(Leistungssatz(merkmale) * Pauschalnetto, "KUG_Satz");
}

} // namespace brivano
