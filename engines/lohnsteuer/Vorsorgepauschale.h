#pragma once

#include "zahltext/Rechenfehler.h"
#include "zahltext/Rundung.h"

namespace brivano {

// The parts of the deductions before the tariff are inline: every wage-tax pass takes them.

// The provision allowance before the comparison with the pension-and-health amount,
// already rounded down to whole euros (general table LSTTAB 0, special table 1).
inline double Vorsorgehoechstbetrag(double Jahreslohn, double Splittingfaktor, int LSTTAB) {
    const double W = Jahreslohn;
    const double f = Splittingfaktor;
    const auto kleiner = [](double a, double b) { return a < b ? a : b; };
    const double Vorsorgebasis = 0.2 * W;
    double Vorsorgebetrag = 0;
    if (LSTTAB == 0) {
        double Vorwegabzug = 3068 * f - 0.16 * W;
        if (Vorwegabzug < 0) {
            Vorwegabzug = 0;
        }
        const double Hoechstbetrag1 = kleiner(1334 * f, Vorsorgebasis - Vorwegabzug);
        const double Hoechstbetrag2 =
            kleiner(667 * f, (Vorsorgebasis - Vorwegabzug - Hoechstbetrag1) / 2);
        Vorsorgebetrag = kleiner(Vorsorgebasis, Vorwegabzug + Hoechstbetrag1 + Hoechstbetrag2);
    } else {
        Vorsorgebetrag = kleiner(Vorsorgebasis, 1134 * f);
    }
    return std::floor(Vorsorgebetrag);
}

// The pension-and-health comparison amount (Rentenanteil + Krankenanteil).
inline double Vergleichsbetrag(double Jahreslohn, double Splittingfaktor, int LSTTAB) {
    const double W = Jahreslohn;
    const double f = Splittingfaktor;
    const double Krankenanteil = 0.11 * W < 1500 * f ? 0.11 * W : 1500 * f;
    const double Rentenanteil = LSTTAB == 1 ? 0 : 3.582 * (64800 < W ? 64800 : W) / 100;
    return Rentenanteil + Krankenanteil;
}

// The provision allowance after the comparison: the larger of Vorsorgehoechstbetrag and the
// comparison amount raised to whole euros, 0 where Vorsorgehoechstbetrag gives nothing.
inline double Vorsorgebetrag(double Jahreslohn, double Splittingfaktor, int LSTTAB) {
    const double Vorsorgebetrag = Vorsorgehoechstbetrag(Jahreslohn, Splittingfaktor, LSTTAB);
    if (!(Vorsorgebetrag > 0)) {
        return 0;
    }
    const double S = Vergleichsbetrag(Jahreslohn, Splittingfaktor, LSTTAB);
    // Raises a fraction of a cent or more to the next euro; below a cent it is dropped.
    return S > Vorsorgebetrag ? std::floor(S + 0.99) : Vorsorgebetrag;
}

// The child allowances of classes 1..4 (a class above 4 has none).
inline double Kinderfreibetrag(double Splittingfaktor, int Steuerklasse, double Kindfrei) {
    const double f = Splittingfaktor;
    return Steuerklasse < 4 ? f * (6024 * Kindfrei / f) : f * (3012 * Kindfrei);
}

// The fixed annual allowance of a tax class (1..6).
inline double Tabellenfreibetrag(int Steuerklasse) {
    static constexpr double freibetrag[] = {956, 2264, 992, 956, 920, 0};
    if (Steuerklasse < 1 || Steuerklasse > 6) {
        ausserhalbListe("Steuerklasse außerhalb 1..6");
    }
    return freibetrag[Steuerklasse - 1];
}

// The annual deductions before the tariff: provision allowance, class allowance, child
// allowances, added in this order; for classes above 4 the class allowance alone.
double Vorsorgepauschale(double Jahreslohn, double Splittingfaktor, int LSTTAB, int Steuerklasse,
                         double Kindfrei);

} // namespace brivano
