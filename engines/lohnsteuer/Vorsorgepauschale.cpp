#include "Vorsorgepauschale.h"

#include "Abrundung.h"
#include "zahltext/Rechenfehler.h"

namespace brivano {

namespace {

double kleiner(double a, double b) {
    return a < b ? a : b;
}

} // namespace

double Vorsorgehoechstbetrag(double Jahreslohn, double Splittingfaktor, int LSTTAB) {
    const double W = Jahreslohn;
    const double f = Splittingfaktor;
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
    return abgerundet(Vorsorgebetrag);
}

double Vergleichsbetrag(double Jahreslohn, double Splittingfaktor, int LSTTAB) {
    const double W = Jahreslohn;
    const double f = Splittingfaktor;
    const double Krankenanteil = 0.11 * W < 1500 * f ? 0.11 * W : 1500 * f;
    const double Rentenanteil = LSTTAB == 1 ? 0 : 3.582 * kleiner(64800, W) / 100;
    return Rentenanteil + Krankenanteil;
}

double Tabellenfreibetrag(int Steuerklasse) {
    static constexpr double freibetrag[] = {956, 2264, 992, 956, 920, 0};
    if (Steuerklasse < 1 || Steuerklasse > 6) {
        ausserhalbListe("Steuerklasse außerhalb 1..6");
    }
    return freibetrag[Steuerklasse - 1];
}

double Vorsorgebetrag(double Jahreslohn, double Splittingfaktor, int LSTTAB) {
    const double f = Splittingfaktor;
    const double Vorsorgebetrag = Vorsorgehoechstbetrag(Jahreslohn, f, LSTTAB);
    if (!(Vorsorgebetrag > 0)) {
        return 0;
    }
    const double S = Vergleichsbetrag(Jahreslohn, f, LSTTAB);
    // Raises a fraction of a cent or more to the next euro; below a cent it is dropped.
    return S > Vorsorgebetrag ? abgerundet(S + 0.99) : Vorsorgebetrag;
}

double Kinderfreibetrag(double Splittingfaktor, int Steuerklasse, double Kindfrei) {
    const double f = Splittingfaktor;
    return Steuerklasse < 4 ? f * (6024 * Kindfrei / f) : f * (3012 * Kindfrei);
}

double Vorsorgepauschale(double Jahreslohn, double Splittingfaktor, int LSTTAB, int Steuerklasse,
                         double Kindfrei) {
    const double freibetrag = Tabellenfreibetrag(Steuerklasse);
    if (Steuerklasse > 4) {
        return freibetrag;
    }
    return Vorsorgebetrag(Jahreslohn, Splittingfaktor, LSTTAB) + freibetrag +
           Kinderfreibetrag(Splittingfaktor, Steuerklasse, Kindfrei);
}

} // namespace brivano
