/*
 * Computes the benefit share of a gross in two steps, so that a caller holding a rounded and
 * capped gross can enter at the second. The tax deduction comes from the caller's table or,
 * failing that, from KUG_Jahressteuer. It depends on that gross and the class alone, so one table
 * serves East and West.
 */
#include "KUG_Satz.h"

#include "KUG_Jahressteuer.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Rundung.h"
#include "zahltext/Zahltext.h"

#include <cmath>

namespace brivano {

namespace {

// The monthly wage tax and surcharge of one gross at its step: both annual amounts are added
// before the division by 12, then rounded down to the cent.
double Steuerabzug(double Bemessungsbrutto, int Steuerklasse) {
    const double Splittingfaktor = Steuerklasse == 3 ? 2 : 1;
    const double Jahreslohn = 12 * Bemessungsbrutto;
    const KUG_Steuer steuer = KUG_Jahressteuer(Jahreslohn, Splittingfaktor, Steuerklasse);
    // Annual amounts of 1000 and 50 euros give 87.50; cutting each month's share by itself would
    // give 83.33 + 4.16 = 87.49.
    return std::floor((100 * steuer.Jahreslohnsteuer + 100 * steuer.Jahressolidaritaetszuschlag) /
                      12) /
           100;
}

} // namespace

double kugSatzAusBemessung(double Bemessungsbrutto, const KUG_Merkmale& merkmale,
                           KUG_Steuertafel* tafel) {
    double* const platz =
        tafel != nullptr ? tafel->platz(Bemessungsbrutto, merkmale.Steuerklasse) : nullptr;
    double abzug = 0;
    // NaN alone marks an unfilled place, so a stored deduction of 0 is used and not computed
    // again.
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

BRIVANO_RUNDET_VIEL double KUG_Satz(double Brutto, const KUG_Merkmale& merkmale, bool BBGZ_Ost,
                                    KUG_Steuertafel* tafel) {
    return kugSatzAusBemessung(bemessungsbruttoVon(Brutto, BBGZ_Ost), merkmale, tafel);
}

} // namespace brivano
