#include "KUG_Satz.h"

#include "KUG_Jahressteuer.h"
#include "settings/Steuerklasse.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <cmath>

namespace brivano {

KUG_Merkmale KUG_Merkmale_lesen(const Steuereinstellungen& einstellungen) {
    return {Steuerklasse_lesen(einstellungen.Steuerklasse),
            textZuZahl(einstellungen.Kindfrei, Eingabe::Kindfrei)};
}

double KUG_Satz(double Brutto, const Steuereinstellungen& einstellungen, bool BBGZ_Ost) {
    return KUG_Satz(Brutto, KUG_Merkmale_lesen(einstellungen), BBGZ_Ost);
}

double KUG_Satz(double Brutto, const KUG_Merkmale& merkmale, bool BBGZ_Ost) {
    const int Steuerklasse = merkmale.Steuerklasse;

    // Nearest multiple of 20, halves going up: 2509.99 -> 2500, 2510 -> 2520.
    double Bemessungsbrutto =
        20 * std::floor((endlich(100 * Brutto, "Bemessungsbrutto") + 1000) / 2000);
    const double grenze = Beitragsbemessungsgrenze(BBGZ_Ost);
    if (Bemessungsbrutto > grenze) {
        Bemessungsbrutto = grenze;
    }
    const double Splittingfaktor = Steuerklasse == 3 ? 2 : 1;
    const double satz = Leistungssatz(merkmale);
    const double Jahreslohn = 12 * Bemessungsbrutto;
    const KUG_Steuer steuer = KUG_Jahressteuer(Jahreslohn, Splittingfaktor, Steuerklasse);
    // Both annual amounts are added before the division by 12, then rounded down to the cent.
    const double Steuerabzug =
        std::floor((100 * steuer.Jahreslohnsteuer + 100 * steuer.Jahressolidaritaetszuschlag) /
                   12) /
        100;
    const double Sozialpauschale = 0.21 * Bemessungsbrutto;
    const double Pauschalnetto = Bemessungsbrutto - (Steuerabzug + Sozialpauschale);
    return endlich(satz * Pauschalnetto, "KUG_Satz");
}

double KUG_Satz(std::string_view Brutto, const Steuereinstellungen& einstellungen, bool BBGZ_Ost) {
    return KUG_Satz(textZuZahl(Brutto), einstellungen, BBGZ_Ost);
}

} // namespace brivano
