// The wage-tax engine against the plain way: the same arithmetic written step by step, one
// function per rule, as the engine had it before it was shortened (one provision allowance for
// both assessments, one assessment where the child allowances change nothing, cheaper roundings
// down). Every deduction and every net pay must be the same double, to the last bit.
#include "engines/lohnsteuer/Jahressteuer.h"
#include "engines/lohnsteuer/Nettolohn.h"
#include "engines/lohnsteuer/Vorsorgepauschale.h"
#include "settings/Steuereinstellungen.h"
#include "tests/support/Bitgleich.h"
#include "zahltext/Rechenfehler.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

using namespace brivano;

namespace {

namespace plain {

// On a tie, or when either value is NaN, the second argument is returned, so the argument order
// can decide the sign of a zero in a bitwise comparison.
double kleiner(double a, double b) {
    return a < b ? a : b;
}

// Cuts toward minus infinity, not toward zero: 99.999 becomes 99.99, but -0.001 becomes -0.01.
double aufCentGekuerzt(double x) {
    return std::floor(100.0 * x) / 100.0;
}

// Rounds to the nearest whole number, halves to the even one: 2.5 gives 2 and 3.5 gives 4. It
// relies on the default rounding mode and on the compiler not reordering floating-point
// arithmetic.
double rundeHalbGerade(double x) {
    if (std::fabs(x) < 0x1p51) {
        // Adding 1.5 * 2^52 moves the sum to where neighbouring doubles are 1 apart, so the
        // addition itself rounds; the subtraction is exact. copysign gives back the sign, which
        // matters for -0.3: it must become -0.0.
        return std::copysign((std::fabs(x) + 0x1.8p52) - 0x1.8p52, x);
    }
    const double r = std::round(x);
    // From 2^51 to 2^52 a double can still hold a half, and std::round takes halves away from
    // zero. Halving first sends a tie to the even neighbour: for n + 0.5 with n even, x / 2 ends
    // in .25 and rounds down; with n odd it ends in .75 and rounds up.
    if (std::fabs(x - std::trunc(x)) == 0.5) {
        return 2.0 * std::round(x / 2.0);
    }
    return r;
}

double aufCentGerundet(double x) {
    return rundeHalbGerade(100.0 * x) / 100.0;
}

// Tax by zones, cut to whole euros; up to 7664, negative values included, it is 0. For 20000, Y2
// is 0.7261 and the formula gives 2850.06, so 2850. The zone limits overlap by one euro, and for a
// fraction such as 12739.5, which Basis5_6 can pass, the earlier branch wins.
double Tarif2009(double x) {
    const double Y1 = (x - 7664) / 10000;
    const double Y2 = (x - 12739) / 10000;
    double steuer = 0;
    if (x > 7664 && x < 12740) {
        steuer = Y1 * (883.74 * Y1 + 1500);
    } else if (x > 12739 && x < 52152) {
        steuer = Y2 * (228.74 * Y2 + 2397) + 989;
    } else if (x > 52151 && x < 250001) {
        steuer = 0.42 * x - 7914;
    } else if (x > 250000) {
        steuer = 0.45 * x - 15414;
    }
    return std::floor(steuer);
}

// Twice the tax difference between 1.25 and 0.75 times the amount, but at least 15 percent of it.
// For 9144 the tariff gives 690 at 11430 and 0 at 6858, so 1380 beats the minimum of 1371.
double Basis5_6(double Betrag) {
    const double T1 = Tarif2009(1.25 * Betrag);
    const double T2 = Tarif2009(0.75 * Betrag);
    const double Differenz = 2 * (T1 - T2);
    const double Mindeststeuer = std::floor(0.15 * Betrag);
    return Mindeststeuer > Differenz ? Mindeststeuer : Differenz;
}

// Takes the lower of two curves up to 200000 and adds 45 percent of what lies above. Unlike
// Tarif2009 the result may carry cents.
double Steuer5_6(double Z) {
    const double Basisbetrag = Basis5_6(Z <= 25812 ? Z : 25812);
    const double Hoch = Z - 200000 > 0 ? Z - 200000 : 0;
    if (Hoch > 0) {
        Z = 200000;
    }
    const double ueber25812 = 0.42 * (Z - 25812);
    const double ZweigA = Basisbetrag + (ueber25812 > 0 ? ueber25812 : 0);
    const double ueber9144 = 0.42 * (Z - 9144);
    const double ZweigB = Basis5_6(9144) + (ueber9144 > 0 ? ueber9144 : 0);
    // At Z = 12000, ZweigA is 2652 and ZweigB is 1380 + 0.42 * 2856 = 2579.52, so ZweigB applies;
    // at 20000, ZweigA wins with 5458 against 5939.52.
    return (ZweigA < ZweigB ? ZweigA : ZweigB) + 0.45 * Hoch;
}

double Vorsorgehoechstbetrag(double W, double f, int LSTTAB) {
    const double Vorsorgebasis = 0.2 * W;
    double Vorsorgebetrag = 0;
    if (LSTTAB == 0) {
        double Vorwegabzug = 3068 * f - 0.16 * W;
        if (Vorwegabzug < 0) {
            Vorwegabzug = 0;
        }
        // For low wages Vorwegabzug exceeds Vorsorgebasis and this term turns negative, which
        // cancels the excess: for W = 5000 and f = 1, 2268 - 1268 + 0 gives just the base of 1000.
        // For W = 30000 the parts are 0 + 1334 + 667 = 2001, well below the base of 6000.
        const double Hoechstbetrag1 = kleiner(1334 * f, Vorsorgebasis - Vorwegabzug);
        const double Hoechstbetrag2 =
            kleiner(667 * f, (Vorsorgebasis - Vorwegabzug - Hoechstbetrag1) / 2);
        Vorsorgebetrag = kleiner(Vorsorgebasis, Vorwegabzug + Hoechstbetrag1 + Hoechstbetrag2);
    } else {
        Vorsorgebetrag = kleiner(Vorsorgebasis, 1134 * f);
    }
    return std::floor(Vorsorgebetrag);
}

// The rival amount to Vorsorgehoechstbetrag. For W = 30000, f = 1 and table 0 it is 1074.60 plus
// the health share capped at 1500, so 2574.60. The pension share drops out for table 1.
double Vergleichsbetrag(double W, double f, int LSTTAB) {
    const double Krankenanteil = 0.11 * W < 1500 * f ? 0.11 * W : 1500 * f;
    const double Rentenanteil = LSTTAB == 1 ? 0 : 3.582 * kleiner(64800, W) / 100;
    return Rentenanteil + Krankenanteil;
}

double Tabellenfreibetrag(int Steuerklasse) {
    static constexpr double freibetrag[] = {956, 2264, 992, 956, 920, 0};
    // The check has to come before the lookup, since class 0 would index element -1.
    if (Steuerklasse < 1 || Steuerklasse > 6) {
        ausserhalbListe("Steuerklasse außerhalb 1..6");
    }
    return freibetrag[Steuerklasse - 1];
}

double Vorsorgepauschale(double W, double f, int LSTTAB, int Steuerklasse, double Kindfrei) {
    double Vorsorgebetrag = Vorsorgehoechstbetrag(W, f, LSTTAB);
    if (Vorsorgebetrag > 0) {
        const double S = Vergleichsbetrag(W, f, LSTTAB);
        if (S > Vorsorgebetrag) {
            // Rounds up to whole euros, except for a fraction of less than a cent: 2574.60 becomes
            // 2575, while 2574.005 stays 2574.
            Vorsorgebetrag = std::floor(S + 0.99);
        }
    } else {
        Vorsorgebetrag = 0;
    }
    // Looked up before the split by class, so a class beyond 6 reaches the range check too.
    // Classes 5 and 6 then get the table amount alone, whatever the wage and the children.
    const double freibetrag = Tabellenfreibetrag(Steuerklasse);
    if (Steuerklasse > 4) {
        return freibetrag;
    }
    // For classes 1 to 3, f cancels out on paper, but multiplying and dividing by it can change
    // the last bit for factors such as 1.5 or 3, so the expression must not be shortened.
    const double Kinderfreibetrag =
        Steuerklasse < 4 ? f * (6024 * Kindfrei / f) : f * (3012 * Kindfrei);
    return Vorsorgebetrag + freibetrag + Kinderfreibetrag;
}

// Yearly contributions of the employee. KV_Wert has two meanings: a rate in percent if e.KV is
// set, otherwise a premium per period that Zeitraumfaktor scales up to the year.
Beitraege Sozialabgaben(double Jahresbrutto, int Ost, double KV_Wert, double Kindfrei,
                        double Zeitraumfaktor, const Steuereinstellungen& e) {
    double Privatbeitrag = 0;
    double satzKV = 0;
    if (e.KV) {
        satzKV = KV_Wert / 100;
    } else {
        Privatbeitrag = KV_Wert;
    }
    double BasisKV = kleiner(44100, Jahresbrutto);
    const double BasisRV = kleiner(Ost == 1 ? 54600 : 64800, Jahresbrutto);
    const double satzRV = 19.9 / 100;
    const double satzAV = 2.8 / 100;
    const double satzPV = e.Sachsen ? 2.95 / 100 : 1.95 / 100;
    const double Zuschlag = Kindfrei == 0 && e.Pflegezu ? 0.25 / 100 : 0;
    const double Sonderbeitrag = 0.9 / 100;
    // Without a rate the base is cleared, which also removes the special contribution and the care
    // insurance; a private premium of 0 therefore leaves both at 0.
    if (satzKV == 0) {
        BasisKV = 0;
    }
    Beitraege b;
    // Only the general rate is halved, the special contribution is borne in full: 15.5 percent on
    // 30000 gives 2325 + 270 = 2595.
    b.Krankenversicherung = satzKV * BasisKV / 2 + Sonderbeitrag * BasisKV;
    b.Pflegeversicherung = satzPV * BasisKV / 2 + Zuschlag * BasisKV;
    b.Rentenversicherung = satzRV * BasisRV / 2;
    b.Arbeitslosenversicherung = satzAV * BasisRV / 2;
    if (Privatbeitrag > 0) {
        const double Jahresbeitrag = Zeitraumfaktor * Privatbeitrag;
        // The employer's half is capped: a premium of 450 a month is 5400 a year with a subsidy of
        // 2700, while 800 a month is 9600 with the cap of 3649.28, leaving 5950.72.
        const double Zuschuss = aufCentGerundet(kleiner(Jahresbeitrag / 2, 3649.28));
        b.Krankenversicherung = Jahresbeitrag - Zuschuss;
        b.Pflegeversicherung = 0;
    }
    return b;
}

double Tarifermittlung(double Tarifeinkommen, int Steuerklasse) {
    return Steuerklasse < 5 ? Tarif2009(Tarifeinkommen) : Steuer5_6(Tarifeinkommen);
}

// Assesses the year twice: without child allowances for the wage tax, with them for the base of
// solidarity surcharge and church tax. Each time the income is divided by f, taxed, and the tax
// multiplied by f again.
Jahresabgaben Jahressteuer(double Jahreslohn, double f, int Tabelle, int Steuerklasse,
                           double Kindfrei, double Jahresbrutto, int Ost, double KV_Wert,
                           double Kirche, double Zeitraumfaktor, double Freibetrag,
                           const Steuereinstellungen& e) {
    const double A0 = Vorsorgepauschale(Jahreslohn, f, Tabelle, Steuerklasse, 0);
    const double A1 = Vorsorgepauschale(Jahreslohn, f, Tabelle, Steuerklasse, Kindfrei);
    // Cut before both assessments, so they deduct the same amount; a negative allowance raises the
    // taxable income.
    Freibetrag = aufCentGekuerzt(Freibetrag);
    Jahresabgaben ergebnis;
    double Tarifsteuer =
        Tarifermittlung(std::floor((Jahreslohn - (A0 + Freibetrag)) / f), Steuerklasse);
    // Class 1 with 30000, f = 1, table 0 and no allowance: A0 is 2575 + 956 = 3531, and the tariff
    // on 26469 gives 4711. The cut to cents comes after the multiplication by f.
    ergebnis.steuern.Lohnsteuer = std::floor(f * (100 * Tarifsteuer)) / 100;
    Tarifsteuer = Tarifermittlung(std::floor((Jahreslohn - (A1 + Freibetrag)) / f), Steuerklasse);
    const double Zuschlagsbasis = f * std::floor(Tarifsteuer);
    const double voll = Zuschlagsbasis * 0.055;
    // The surcharge phases in above 972 * f: a base of 1000 gives 5.60 instead of 55, a base of
    // 2000 the full 110. Below the threshold the value is negative and is replaced by 0.
    const double begrenzt = 0.2 * (Zuschlagsbasis - 972 * f);
    const double kleinerer = voll < begrenzt ? voll : begrenzt;
    Tarifsteuer = kleinerer > 0 ? kleinerer : 0;
    ergebnis.steuern.Solidaritaetszuschlag = aufCentGekuerzt(Tarifsteuer);
    // Kirche is in percent, so the product is already in cents: 8 times a base of 1000 is 8000,
    // which is 80.00.
    ergebnis.steuern.Kirchensteuer = std::floor(Kirche * Zuschlagsbasis) / 100;
    if (Tabelle == 0) {
        ergebnis.beitraege =
            plain::Sozialabgaben(Jahresbrutto, Ost, KV_Wert, Kindfrei, Zeitraumfaktor, e);
    }
    return ergebnis;
}

// The order of this array is relied on where Nettolohn writes the monthly amounts back by index.
std::array<double, 4> alsFeld(const Beitraege& b) {
    return {b.Rentenversicherung, b.Krankenversicherung, b.Pflegeversicherung,
            b.Arbeitslosenversicherung};
}

// Monthly net pay from up to three yearly passes: regular pay alone, with all one-time payments,
// and with the earlier ones only. Differences between the passes give what the current payment
// costs.
double Nettolohn(std::int16_t Brutto, const Laufwerte& w, const Steuereinstellungen& e,
                 Abgaben& abgaben) {
    const double Zeitraumfaktor = 12;
    const double f = w.Steuerklasse == 3 ? 2 : 1;
    const auto pass = [&](double Jahresbrutto) {
        // The qualifier matters: the argument types can bring the engine's function of the same
        // name into the lookup, and the test would then compare the engine with itself.
        return plain::Jahressteuer(Jahresbrutto, f, w.Tabelle, w.Steuerklasse, w.Kindfrei,
                                   Jahresbrutto, w.Ost, w.KV_Wert, w.Kirche, Zeitraumfaktor,
                                   w.Freibetrag, e);
    };
    const double Jahresbrutto = Zeitraumfaktor * Brutto;
    const Jahresabgaben laufend = pass(Jahresbrutto);
    const std::array<double, 4> beitraegeLaufend = alsFeld(laufend.beitraege);
    Steuern einmal;
    std::array<double, 4> beitraegeEinmal{};
    // Earlier payments count only alongside a current one; without it Summe_Einmal has no effect.
    if (w.Einmal > 0) {
        const Jahresabgaben mitZahlung = pass(Jahresbrutto + w.Einmal + w.Summe_Einmal);
        einmal.Lohnsteuer = mitZahlung.steuern.Lohnsteuer - laufend.steuern.Lohnsteuer;
        const std::array<double, 4> beitraegeMit = alsFeld(mitZahlung.beitraege);
        for (std::size_t i = 0; i < 4; ++i) {
            beitraegeEinmal[i] = beitraegeMit[i] - beitraegeLaufend[i];
        }
        if (w.Summe_Einmal > 0) {
            const Jahresabgaben bisher = pass(Jahresbrutto + w.Summe_Einmal);
            // On paper this is the pass with everything minus the pass with the earlier payments.
            // The regular pass is subtracted on both sides all the same, because the rounding of
            // each step belongs to the expected bits.
            einmal.Lohnsteuer =
                einmal.Lohnsteuer - (bisher.steuern.Lohnsteuer - laufend.steuern.Lohnsteuer);
            const std::array<double, 4> beitraegeBisher = alsFeld(bisher.beitraege);
            for (std::size_t i = 0; i < 4; ++i) {
                beitraegeEinmal[i] =
                    beitraegeEinmal[i] - (beitraegeBisher[i] - beitraegeLaufend[i]);
            }
        }
        // On a one-time payment the surcharge is a flat 5.5 percent of its wage tax, without the
        // phase-in of Jahressteuer.
        einmal.Solidaritaetszuschlag = 0.055 * einmal.Lohnsteuer;
        einmal.Kirchensteuer = einmal.Lohnsteuer * w.Kirche * 0.01;
    }
    abgaben.KV_Angabe = w.KV_Wert;
    abgaben.Tabelle = static_cast<std::int16_t>(w.Tabelle);
    const Steuern& l = laufend.steuern;
    // Yearly tax and one-time tax are each cut to whole euros before the monthly sum is cut to
    // cents: 4711 / 12 gives 392.58. Surcharge and church tax skip that first cut.
    abgaben.Lohnsteuer =
        aufCentGekuerzt(std::floor(l.Lohnsteuer) / 12 + std::floor(einmal.Lohnsteuer));
    abgaben.Solidaritaetszuschlag =
        aufCentGekuerzt(l.Solidaritaetszuschlag / 12 + einmal.Solidaritaetszuschlag);
    abgaben.Kirchensteuer = aufCentGekuerzt(l.Kirchensteuer / 12 + einmal.Kirchensteuer);
    std::array<double, 4> monatlich{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Contributions are rounded to the nearest cent, whereas the taxes above are cut.
        monatlich[i] = aufCentGerundet(beitraegeEinmal[i] + beitraegeLaufend[i] / 12);
    }
    abgaben.Rentenversicherung = monatlich[0];
    abgaben.Krankenversicherung = monatlich[1];
    abgaben.Pflegeversicherung = monatlich[2];
    abgaben.Arbeitslosenversicherung = monatlich[3];
    return (Brutto + w.Einmal) - Summe(abgaben);
}

} // namespace plain

using bitgleich::gleich;

// Draws one entry with equal chance, so a value listed more than once comes up more often.
template <typename T, std::size_t N> T eines(std::mt19937& zufall, const std::array<T, N>& werte) {
    return werte[std::uniform_int_distribution<std::size_t>(0, N - 1)(zufall)];
}

} // namespace

TEST(LohnsteuerVergleich, NetPayAndDeductionsAreThoseOfThePlainWayToTheLastBit) {
    // Grosses over the whole 16-bit range with the zone edges of the tariff and of the ceilings
    // close by, every class, the child allowances of the lists, church tax, both tables, both
    // kinds of insurance, both regions, one-time payments with and without earlier ones.
    constexpr std::array<double, 9> kindfrei = {0, 0.5, 1, 1.5, 2, 2.5, 3, 6, 10};
    constexpr std::array<double, 3> kirche = {0, 8, 9};
    constexpr std::array<double, 5> privat = {0, 1, 150, 450, 800};
    constexpr std::array<double, 5> freibetrag = {0, 0, 1200, 7001, -500};
    // Three of six entries are 0, so about half the cases have no one-time payment and take the
    // single pass.
    constexpr std::array<double, 6> einmal = {0, 0, 0, 500, 2000, 32767};
    constexpr std::array<double, 4> bisher = {0, 0, 5000, 30000};
    // A fixed seed repeats the same cases on each run with the same standard library. An extra
    // draw inside the loop shifts all cases after it.
    std::mt19937 zufall(20090101);
    std::uniform_int_distribution<int> monatsbrutto(-300, 32767);
    std::uniform_int_distribution<int> kleinesBrutto(0, 9000);
    int abweichungen = 0;
    for (int i = 0; i < 300000; ++i) {
        Steuereinstellungen e;
        e.KV = zufall() % 8 != 0;
        e.Pflegezu = zufall() % 4 != 0;
        e.Sachsen = zufall() % 6 == 0;
        Laufwerte w{};
        w.Steuerklasse = static_cast<int>(zufall() % 6) + 1;
        w.Tabelle = zufall() % 5 == 0 ? 1 : 0;
        w.Kindfrei = eines(zufall, kindfrei);
        w.Kirche = eines(zufall, kirche);
        w.KV_Wert = e.KV ? 15.5 : eines(zufall, privat);
        w.Ost = static_cast<int>(zufall() % 2);
        w.Freibetrag = eines(zufall, freibetrag);
        w.Einmal = eines(zufall, einmal);
        w.Summe_Einmal = eines(zufall, bisher);
        // Two of three cases stay at or below 9000, where the tariff zones and the contribution
        // ceilings lie; the rest spread over the wide range.
        const auto brutto =
            static_cast<std::int16_t>(i % 3 == 0 ? monatsbrutto(zufall) : kleinesBrutto(zufall));
        Abgaben erwartet;
        Abgaben ergebnis;
        const double nettoErwartet = plain::Nettolohn(brutto, w, e, erwartet);
        // Unqualified, this is the engine's function, since the reference of the same name is
        // visible only through plain.
        const double netto = Nettolohn(brutto, w, e, ergebnis);
        if (!gleich(netto, nettoErwartet) || !gleich(ergebnis, erwartet)) {
            ++abweichungen;
            ADD_FAILURE() << "gross " << brutto << ", class " << w.Steuerklasse << ", children "
                          << w.Kindfrei << ", table " << w.Tabelle << ", KV " << w.KV_Wert
                          << ", one-time " << w.Einmal << " / " << w.Summe_Einmal;
            // A systematic deviation would otherwise report up to 300000 cases; the run ends with
            // the eleventh.
            if (abweichungen > 10) {
                return;
            }
        }
    }
}

TEST(LohnsteuerVergleich, AnnualPassAndProvisionAllowanceAreThoseOfThePlainWay) {
    // Annual wages in cents and in whole euros, negative ones included, as other callers pass
    // them; every class and table, child allowances and allowances with cents.
    constexpr std::array<double, 5> kindfrei = {0, 0.5, 1, 2.5, 10};
    // 99.999 shows whether the allowance is cut to cents, and -0.5 whether a negative one is added
    // to the income.
    constexpr std::array<double, 4> freibetrag = {0, 1200, 99.999, -0.5};
    // With whole rates the church tax comes out in whole cents anyway; 8.5 on a base of 1001 gives
    // 8508.5, where the cut to 85.08 shows.
    constexpr std::array<double, 5> kirche = {0, 8, 9, 8.5, 0.1};
    constexpr std::array<double, 4> faktor = {1, 1, 1.5, 3};
    std::mt19937 zufall(1957);
    std::uniform_real_distribution<double> jahreslohn(-5000, 500000);
    Steuereinstellungen e;
    for (int i = 0; i < 100000; ++i) {
        const double lohn = i % 2 == 0 ? std::floor(jahreslohn(zufall)) : jahreslohn(zufall);
        const int klasse = static_cast<int>(zufall() % 6) + 1;
        // Other callers may pass any factor and any church-tax rate.
        const double f = klasse == 3 ? 2 : eines(zufall, faktor);
        const double kirchensatz = eines(zufall, kirche);
        const int tabelle = static_cast<int>(zufall() % 2);
        const double kinder = eines(zufall, kindfrei);
        const double frei = eines(zufall, freibetrag);
        // Checked on its own before the whole pass, so a deviation in the allowance is not
        // mistaken for one in the tariff.
        ASSERT_TRUE(gleich(Vorsorgepauschale(lohn, f, tabelle, klasse, kinder),
                           plain::Vorsorgepauschale(lohn, f, tabelle, klasse, kinder)))
            << lohn << " class " << klasse;
        const Jahresabgaben a =
            Jahressteuer(lohn, f, tabelle, klasse, kinder, lohn, 0, 15.5, kirchensatz, 12, frei, e);
        const Jahresabgaben b = plain::Jahressteuer(lohn, f, tabelle, klasse, kinder, lohn, 0, 15.5,
                                                    kirchensatz, 12, frei, e);
        ASSERT_TRUE(gleich(a.steuern.Lohnsteuer, b.steuern.Lohnsteuer) &&
                    gleich(a.steuern.Solidaritaetszuschlag, b.steuern.Solidaritaetszuschlag) &&
                    gleich(a.steuern.Kirchensteuer, b.steuern.Kirchensteuer) &&
                    gleich(a.beitraege.Krankenversicherung, b.beitraege.Krankenversicherung) &&
                    gleich(a.beitraege.Rentenversicherung, b.beitraege.Rentenversicherung))
            << lohn << " class " << klasse << " children " << kinder;
    }
}
