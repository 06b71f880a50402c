#pragma once

namespace brivano {

// The provision allowance before the comparison with the pension-and-health amount,
// already rounded down to whole euros (general table LSTTAB 0, special table 1).
double Vorsorgehoechstbetrag(double Jahreslohn, double Splittingfaktor, int LSTTAB);

// The pension-and-health comparison amount (Rentenanteil + Krankenanteil).
double Vergleichsbetrag(double Jahreslohn, double Splittingfaktor, int LSTTAB);

// The provision allowance after the comparison: the larger of Vorsorgehoechstbetrag and the
// comparison amount raised to whole euros, 0 where Vorsorgehoechstbetrag gives nothing.
double Vorsorgebetrag(double Jahreslohn, double Splittingfaktor, int LSTTAB);

// The child allowances of classes 1..4 (a class above 4 has none).
double Kinderfreibetrag(double Splittingfaktor, int Steuerklasse, double Kindfrei);

// The fixed annual allowance of a tax class (1..6).
double Tabellenfreibetrag(int Steuerklasse);

// The annual deductions before the tariff: provision allowance, class allowance, child
// allowances, added in this order; for classes above 4 the class allowance alone.
double Vorsorgepauschale(double Jahreslohn, double Splittingfaktor, int LSTTAB, int Steuerklasse,
                         double Kindfrei);

} // namespace brivano
