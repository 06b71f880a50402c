/*
 * Checks the yearly tax and contribution calculation against worked figures. The tests of
 * Jahressteuer go through pass(), which fills in the inputs they do not vary, so a case names only
 * the wage, the class and what it is about. Results come back in two groups, steuern and
 * beitraege; amounts with cents are compared as g15 text.
 */
#include "engines/lohnsteuer/Jahressteuer.h"
#include "Druck.h"

#include <gtest/gtest.h>

using namespace brivano;

namespace {

Jahresabgaben pass(double jahreslohn, int klasse, double kindfrei = 0, double kirche = 0,
                   int tabelle = 0, double freibetrag = 0) {
    // Class III is assessed with the splitting factor 2, every other class with 1.
    const double f = klasse == 3 ? 2 : 1;
    return Jahressteuer(jahreslohn, f, tabelle, klasse, kindfrei, jahreslohn, 0, 15.5, kirche, 12,
                        freibetrag, Steuereinstellungen{});
}

} // namespace

TEST(MaxMinWert, TiesGiveTheSecondAndResultsAreDoubles) {
    EXPECT_EQ(MaxWert(-3, 0), 0);
    EXPECT_EQ(MaxWert(5.5, 2), 5.5);
    EXPECT_EQ(MinWert(5.5, 2), 2);
    EXPECT_EQ(MinWert(-1, 2), -1);
}

TEST(Jahressteuer, OrdinaryPassOfTheWorkedExample) {
    // 36000 in class I, church tax 9 %: Abzugsbetrag 3746, Tarifeinkommen 32254.
    const Jahresabgaben a = pass(36000, 1, 0, 9);
    EXPECT_EQ(a.steuern.Lohnsteuer, 6537);
    // 5.5 % of 6537 is 359.535; the half cent is dropped, not rounded up.
    EXPECT_EQ(g15(a.steuern.Solidaritaetszuschlag), "359.53");
    EXPECT_EQ(g15(a.steuern.Kirchensteuer), "588.33");
    EXPECT_EQ(g15(a.beitraege.Rentenversicherung), "3582");
}

TEST(Jahressteuer, ChildAllowancesLowerSurchargeAndChurchTaxOnly) {
    const Jahresabgaben ohne = pass(36000, 1, 0, 9);
    const Jahresabgaben mit = pass(36000, 1, 2, 9);
    EXPECT_EQ(mit.steuern.Lohnsteuer, ohne.steuern.Lohnsteuer);
    EXPECT_LT(mit.steuern.Solidaritaetszuschlag, ohne.steuern.Solidaritaetszuschlag);
    // Needs the rate of 9 in both runs: at rate 0 both sides would be 0.
    EXPECT_LT(mit.steuern.Kirchensteuer, ohne.steuern.Kirchensteuer);
}

TEST(Jahressteuer, ClassThreeSplitsAndDoublesTheSurchargeLimit) {
    // 30000 in class III: 817 per share, 1634 in all, below 1944: no surcharge.
    const Jahresabgaben a = pass(30000, 3);
    EXPECT_EQ(a.steuern.Lohnsteuer, 1634);
    EXPECT_EQ(a.steuern.Solidaritaetszuschlag, 0);
}

TEST(Jahressteuer, ClassFiveKeepsCentsInTheWageTaxOnly) {
    // Tarifeinkommen 30000 - 920 = 29080; the wage tax keeps the cents of Steuer5_6.
    const Jahresabgaben a = pass(30000, 5, 0, 9);
    EXPECT_EQ(g15(a.steuern.Lohnsteuer), "9102.56");
    // Taken from whole euros: 9 % of 9102 is 819.18, while 9102.56 would give 819.23.
    EXPECT_EQ(g15(a.steuern.Kirchensteuer), "819.18");
}

TEST(Jahressteuer, SpecialTableHasNoContributions) {
    const Jahresabgaben a = pass(36000, 1, 0, 0, 1);
    EXPECT_EQ(a.beitraege.Rentenversicherung, 0);
    EXPECT_EQ(a.beitraege.Krankenversicherung, 0);
    EXPECT_EQ(a.beitraege.Pflegeversicherung, 0);
    EXPECT_EQ(a.beitraege.Arbeitslosenversicherung, 0);
    EXPECT_GT(a.steuern.Lohnsteuer, 0);
}

TEST(Jahressteuer, FreibetragBeyondTheWageGivesNoTax) {
    // The church tax rate is set so that its zero follows from the missing wage tax.
    const Jahresabgaben a = pass(12000, 1, 0, 9, 0, 20000);
    EXPECT_EQ(a.steuern.Lohnsteuer, 0);
    EXPECT_EQ(a.steuern.Solidaritaetszuschlag, 0);
    EXPECT_EQ(a.steuern.Kirchensteuer, 0);
}
