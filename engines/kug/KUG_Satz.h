#pragma once

#include "KUG_Steuertafel.h"
#include "settings/Steuereinstellungen.h"
#include "settings/Steuerklasse.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <cmath>

namespace brivano {

// The two settings the allowance engine reads, converted from their texts.
struct KUG_Merkmale {
    int Steuerklasse;
    double Kindfrei;
};

// Throws Rechenfehler, naming the setting, while a list has no selection (an empty text), holds
// no number or a class outside 1..6. Inline: every calculation reads them.
inline KUG_Merkmale kugMerkmaleLesen(const Steuereinstellungen& einstellungen) {
    return {steuerklasseLesen(einstellungen.Steuerklasse),
            textZuZahl(einstellungen.Kindfrei, Eingabe::Kindfrei)};
}

// The 2009 contribution ceiling of unemployment insurance, monthly, in the East or the West:
// the allowance engine caps the gross at it, the allowance table ends there.
constexpr int Beitragsbemessungsgrenze(bool BBGZ_Ost) {
    return BBGZ_Ost ? 4550 : 5400;
}

// The benefit rate: 0.67 with any child allowance (half ones included), else 0.6.
inline double Leistungssatz(const KUG_Merkmale& merkmale) {
    return merkmale.Kindfrei > 0 ? 0.67 : 0.6;
}

// The benefit-rate share (67 % with a child allowance, else 60 %) of the flat-rate net pay of
// one gross monthly pay: gross rounded to 20 euros and capped at the ceiling, less 21 % and
// less the allowance engine's wage tax and surcharge. Not rounded. Throws Rechenfehler when the
// gross is no finite number or the class lies outside 1..6. With a `tafel`, the deduction is
// taken from it where it holds it and put there where not, for a caller that computes many
// examples; the share is the same to the last bit.
double KUG_Satz(double Brutto, const KUG_Merkmale& merkmale, bool BBGZ_Ost,
                KUG_Steuertafel* tafel = nullptr);

// The two halves of KUG_Satz: the gross rounded to its 20-euro step and capped at the ceiling
// (throws Rechenfehler for a gross that is no finite number), and the share of a gross so
// rounded. The share depends on the gross through this figure alone, so that a caller may keep
// what it makes of a share by the figure.
inline double bemessungsbruttoVon(double Brutto, bool BBGZ_Ost) {
    // Nearest multiple of 20, halves going up: 2509.99 -> 2500, 2510 -> 2520.
    const double Bemessungsbrutto =
        20 * std::floor((endlich(100 * Brutto, "Bemessungsbrutto") + 1000) / 2000);
    const double grenze = Beitragsbemessungsgrenze(BBGZ_Ost);
    return Bemessungsbrutto > grenze ? grenze : Bemessungsbrutto;
}
double kugSatzAusBemessung(double Bemessungsbrutto, const KUG_Merkmale& merkmale,
                           KUG_Steuertafel* tafel = nullptr);

} // namespace brivano
