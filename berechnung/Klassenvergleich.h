#pragma once

#include "Berechnung.h"
#include "settings/Steuereinstellungen.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brivano {

// The spouse of a married couple: the gross monthly pay as typed and, when it is their own, the
// church-tax rate as a list text ("0", "8", "9"); empty takes the employee's.
struct Ehegatte {
    std::string Bruttomonatsentgelt;
    std::string Kirche;
};

// The calculation of the example in one tax class, with the fields as the window would show
// them. A class the example cannot be computed in names the input at fault in `abbruch`.
struct Klassenzeile {
    int Steuerklasse = 0;
    std::string titel;        // "I" … "VI"
    bool eingestellt = false; // the class of the settings
    bool vollstaendig = false;
    std::string abbruch;
    Ergebnisfelder felder;
};

// One choice of classes of a couple: the employee under the hours cut, the spouse on full hours
// in the partner class, both otherwise alike. Figures are number texts, empty when not reached.
struct Paarzeile {
    int Steuerklasse = 0;         // the employee's
    int SteuerklasseEhegatte = 0; // the spouse's
    std::string titel;            // "III/V", "IV/IV", "V/III"
    bool vollstaendig = false;
    std::string abbruch;
    std::string KUG;                // the employee's allowance: paid for good
    std::string Lohnsteuer;         // the employee's monthly wage tax under the cut
    std::string Ueberweisung;       // the employee's amount paid out
    std::string LohnsteuerEhegatte; // the spouse's monthly wage tax
    std::string NettoEhegatte;      // the spouse's net pay for full hours
    std::string Haushalt;           // what the couple has in the month
    std::string Abstand; // Haushalt less that of the best choice, to the cent; "0" for the best
};

struct Klassenvergleich {
    std::int16_t Regelarbeitszeit = 0; // N of "Netto für N Stunden"
    std::int16_t Reststunden = 0;      // M of "Netto für M Stunden"
    std::array<Klassenzeile, 6> klassen;
    std::vector<Paarzeile> paare; // III/V, IV/IV, V/III; none without a spouse's gross
};

// The spouse's example: the spouse's gross on the full regular hours of `rechnung`, no hours cut.
Rechnung ehegattenrechnung(const Rechnung& rechnung, const Ehegatte& ehegatte);

// The spouse's settings: the employee's, in the same region, but for the spouse's own church
// tax when given; the one-time payments of the month and the allowance on the tax card belong
// to the employee's pay and card and are "0" for the spouse. The class is set per choice.
Steuereinstellungen ehegatteneinstellungen(const Steuereinstellungen& einstellungen,
                                           const Ehegatte& ehegatte);

// The example of `rechnung` calculated by BERECHNEN once per tax class I … VI, every other input
// and setting as they are; with a spouse's gross, the couple's three choices of classes as well.
// Each row equals the single example with that class.
Klassenvergleich klassenvergleichErmitteln(const Rechnung& rechnung,
                                           const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                                           const Ehegatte& ehegatte = {});

} // namespace brivano
