/*
 * Checks the short-time allowance engine on two levels: the yearly assessment with its deduction,
 * tax and surcharge, and the monthly share that KUG_Satz derives from a gross. Rows of worked
 * figures drive the parameterised tests, and the share rows run both with and without a
 * KUG_Steuertafel. The remaining tests cover the ceilings, compare the table with the plain engine
 * over a wide range of grosses, and require bad or overflowing input to end in a Rechenfehler.
 */
#include "Druck.h"
#include "engines/kug/KUG_Jahressteuer.h"
#include "engines/kug/KUG_Satz.h"
#include "tests/support/Einstellungen.h"
#include "tests/support/Zeilenname.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

using namespace brivano;

namespace {

// KUG_Satz straight from the settings and a gross as a number or as a field's text, each
// converted first as BERECHNEN converts them.
double satzAus(double brutto, const Steuereinstellungen& e, bool ost) {
    return KUG_Satz(brutto, kugMerkmaleLesen(e), ost);
}
double satzAus(std::string_view brutto, const Steuereinstellungen& e, bool ost) {
    return satzAus(textZuZahl(brutto), e, ost);
}

// One assessment and its expected figures: f is 2 for class III and 1 otherwise, abzug is the
// result of KUG_Vorsorgepauschale, and soli is text because it carries cents and is compared
// through g15.
struct Veranlagungszeile {
    const char* name;
    double jahreslohn, f;
    int klasse;
    double abzug, lohnsteuer;
    const char* soli;
};

class KugVeranlagung : public testing::TestWithParam<Veranlagungszeile> {};

TEST_P(KugVeranlagung, AllowanceEngineAssessment) {
    const Veranlagungszeile& z = GetParam();
    EXPECT_EQ(KUG_Vorsorgepauschale(z.jahreslohn, z.f, z.klasse), z.abzug);
    const KUG_Steuer s = KUG_Jahressteuer(z.jahreslohn, z.f, z.klasse);
    EXPECT_EQ(s.Jahreslohnsteuer, z.lohnsteuer);
    EXPECT_EQ(g15(s.Jahressolidaritaetszuschlag), z.soli);
}

// The surcharge is cut to cents: 5.5 % of 4711 is 259.105 and gives 259.1. Without a wage the
// deduction is still 956, yet the tax stays 0 instead of going negative. In class III, 1634 lies
// below twice 972, so no surcharge falls due.
const Veranlagungszeile veranlagungszeilen[] = {
    {"NoWageNoTax", 0, 1, 1, 956, 0, "0"},
    {"SurchargeFreeBelowTheLimit", 12000, 1, 1, 3356, 155, "0"},
    {"ComparisonAmountRoundedUpUnlikeTheWageTaxEngine", 29760, 1, 1, 3523, 4641, "255.25"},
    {"ClassOneAt30000", 30000, 1, 1, 3531, 4711, "259.1"},
    {"ClassThreeStaysBelowTwiceTheLimit", 30000, 2, 3, 5994, 1634, "0"},
    {"ClassFiveDropsTheCentsOfSteuer5_6", 30000, 1, 5, 920, 9102, "500.61"},
    {"ClassSix", 30000, 1, 6, 0, 9488, "521.84"},
    {"AtTheWestCeiling", 64800, 1, 1, 4778, 17295, "951.22"},
};

INSTANTIATE_TEST_SUITE_P(KUG_Jahressteuer, KugVeranlagung, testing::ValuesIn(veranlagungszeilen),
                         Zeilenname{});

// brutto and kindfrei are field texts with a decimal comma, ergebnis is g15 text with a point; ost
// selects the lower eastern ceiling.
struct Satzzeile {
    const char* name;
    const char* brutto;
    const char* klasse;
    const char* kindfrei;
    bool ost;
    const char* ergebnis;
};

class Leistungssatz : public testing::TestWithParam<Satzzeile> {};

TEST_P(Leistungssatz, BenefitRateShareOfTheFlatRateNetPay) {
    const Satzzeile& z = GetParam();
    EXPECT_EQ(g15(satzAus(z.brutto, einstellungen(z.klasse, z.kindfrei), z.ost)), z.ergebnis);
}

// ClassOneAt2500 traced: 2500 less 21 % is 1975; a twelfth of the yearly 4711 and 259.1, cut to
// cents, takes off 392.58 and 21.59, leaving 1560.83, and 60 % of that is 936.498. With a child
// allowance the share is 67 %: in class III 1838.84 gives 1232.0228 instead of 1103.304.
const Satzzeile satzzeilen[] = {
    {"NoGross", "0", "1", "0", false, "0"},
    {"NoTaxAt400", "400", "1", "0", false, "189.6"},
    {"ClassOneAt1000", "1000", "1", "0", false, "466.254"},
    {"ClassTwoAt1500", "1500", "2", "0", false, "649.68"},
    {"ClassOneAt2500", "2500", "1", "0", false, "936.498"},
    {"JustBelowHalfwayRoundsDownToTwenty", "2509,99", "1", "0", false, "936.498"},
    {"HalfwayRoundsUpToTwenty", "2510", "1", "0", false, "942.288"},
    {"ClassThreeSplits", "2500", "3", "0", false, "1103.304"},
    {"ChildAllowanceGivesSixtySevenPercent", "2500", "3", "1", false, "1232.0228"},
    {"HalfAChildAllowanceGivesSixtySevenPercent", "2500", "4", "0,5", false, "1045.7561"},
    {"ClassFive", "2500", "5", "0", false, "704.874"},
    {"ClassSix", "2500", "6", "0", false, "684.51"},
    {"AboveTheWestCeiling", "6000", "1", "0", false, "1647.294"},
    {"AboveTheEastCeiling", "6000", "1", "0", true, "1461.828"},
    {"NegativeGrossGivesANegativeShare", "-100", "1", "0", false, "-47.4"},
};

// Through a table of deductions: the same figure when the table is filled by this very call and
// when it is read from it.
TEST_P(Leistungssatz, TheSameFromATableOfDeductions) {
    const Satzzeile& z = GetParam();
    const KUG_Merkmale merkmale = kugMerkmaleLesen(einstellungen(z.klasse, z.kindfrei));
    // A fresh table for this row, so the first call cannot find entries left by another row.
    KUG_Steuertafel tafel;
    EXPECT_EQ(g15(KUG_Satz(textZuZahl(z.brutto), merkmale, z.ost, &tafel)), z.ergebnis) << "filled";
    EXPECT_EQ(g15(KUG_Satz(textZuZahl(z.brutto), merkmale, z.ost, &tafel)), z.ergebnis) << "read";
}

INSTANTIATE_TEST_SUITE_P(KUG_Satz, Leistungssatz, testing::ValuesIn(satzzeilen), Zeilenname{});

} // namespace

TEST(KUG_Satz, AboveTheCeilingIsTheCeiling) {
    const auto e = einstellungen("1");
    EXPECT_EQ(satzAus(9999.0, e, false), satzAus(5400.0, e, false));
    EXPECT_EQ(satzAus(9999.0, e, true), satzAus(4550.0, e, true));
    // A huge gross that can still be calculated with is held at the ceiling like 9999.
    EXPECT_EQ(satzAus(1e300, e, false), satzAus(5400.0, e, false));
}

// One table for every gross in steps of 13 cents from below zero to beyond both ceilings, every
// class, both rates and both ceilings, each asked twice: every share to the last bit that of
// the engine without a table, zeros with their sign. A class outside 1..6 fails with a table as
// without.
TEST(KUG_Satz, TableOfDeductionsGivesWhatTheEngineComputes) {
    // Shared by both passes and by all classes, rates and ceilings, so an entry mixed up between
    // two of these combinations shows as a difference.
    KUG_Steuertafel tafel;
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        for (int cent = -707; cent <= 700007; cent += 13) {
            const double brutto = cent / 100.0;
            for (const int klasse : {1, 2, 3, 4, 5, 6}) {
                for (const double kindfrei : {0.0, 1.5}) {
                    for (const bool ost : {false, true}) {
                        const KUG_Merkmale m{klasse, kindfrei};
                        const double ohne = KUG_Satz(brutto, m, ost);
                        const double mit = KUG_Satz(brutto, m, ost, &tafel);
                        // -0.0 and 0.0 compare equal, so the sign needs its own check; grosses
                        // just below zero can round to a zero.
                        ASSERT_EQ(std::signbit(mit), std::signbit(ohne)) << brutto << " " << klasse;
                        ASSERT_EQ(mit, ohne) << brutto << " class " << klasse << " pass "
                                             << durchgang << (ost ? " east" : " west");
                    }
                }
            }
        }
    }
    // Asked of the table already filled above: a class outside the range must not be answered from
    // another class's entries.
    for (const int klasse : {0, 7}) {
        EXPECT_THROW(KUG_Satz(2500.0, KUG_Merkmale{klasse, 0}, false, &tafel), Rechenfehler);
    }
}

TEST(KUG_Satz, FailsOnTextsThatAreNoNumbers) {
    EXPECT_THROW(satzAus("", einstellungen(), false), Rechenfehler);
    EXPECT_THROW(satzAus("12a", einstellungen(), false), Rechenfehler);
    // The gross is valid here, so the failure has to come from reading the settings.
    EXPECT_THROW(satzAus("2500", einstellungen("3", ""), false), Rechenfehler)
        << "child-allowance list without selection, as during start-up";
    EXPECT_THROW(satzAus("2500", einstellungen(""), false), Rechenfehler);
}

TEST(KUG_Satz, OverflowIsAFailureNotAFigure) {
    // Still a finite double, but too large to calculate with: it must fail rather than be held at
    // the ceiling as 1e300 is.
    EXPECT_THROW(satzAus(1.7e308, einstellungen(), false), Rechenfehler);
    EXPECT_THROW(satzAus(-1.7e308, einstellungen(), false), Rechenfehler);
}
