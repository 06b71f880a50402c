#pragma once

namespace brivano {

struct KUG_Steuer {
    double Jahreslohnsteuer = 0;            // whole euros in every class
    double Jahressolidaritaetszuschlag = 0; // rounded down to the cent
};

// The allowance engine's own deductions before the tariff: general table, no child allowances,
// and a comparison amount that is rounded up from whole euros.
double KUG_Vorsorgepauschale(double Jahreslohn, double Splittingfaktor, int Steuerklasse);

// The allowance engine's annual wage tax and solidarity surcharge.
KUG_Steuer KUG_Jahressteuer(double Jahreslohn, double Splittingfaktor, int Steuerklasse);

} // namespace brivano
