/*
 * Pins the yearly allowances taken off the wage before the tariff, and the age relief.
 * Vorsorgepauschale returns one sum: the provision for insurance, the fixed allowance of the tax
 * class and the child allowance. The expected figures are therefore totals, and a changed class
 * allowance shifts every row of that class.
 */
#include "engines/lohnsteuer/Vorsorgepauschale.h"
#include "Druck.h"
#include "engines/lohnsteuer/Altersentlastung.h"
#include "tests/support/Zeilenname.h"
#include "zahltext/Rechenfehler.h"

#include <gtest/gtest.h>

using namespace brivano;

namespace {

struct Pauschalzeile {
    const char* name;
    double W, f;
    int LSTTAB, klasse;
    double kindfrei, ergebnis;
};

class Abzugsbetrag : public testing::TestWithParam<Pauschalzeile> {};

TEST_P(Abzugsbetrag, AllowancesBeforeTheTariff) {
    const Pauschalzeile& z = GetParam();
    EXPECT_EQ(Vorsorgepauschale(z.W, z.f, z.LSTTAB, z.klasse, z.kindfrei), z.ergebnis);
}

// To read a row, take the parts off: 3531 at 30000 in class 1 is 956 for the class and 2575 of
// provision. A child allowance adds 6024, in class 4 half of that, 3012, and in class 5 nothing.
// At 12000 the provision is 20 % of the wage, 2400.
const Pauschalzeile pauschalzeilen[] = {
    {"NoWageLeavesTheClassAllowance", 0, 1, 0, 1, 0, 956},
    {"TwentyPercentOfFourRoundsDownToNothing", 4, 1, 0, 1, 0, 956},
    {"TwentyPercentOfFiveIsOneEuro", 5, 1, 0, 1, 0, 957},
    {"CeilingComputationAt12000", 12000, 1, 0, 1, 0, 3356},
    {"ComparisonAmountRaisedToTheNextEuro", 24000, 1, 0, 1, 0, 3316},
    {"ComparisonFractionBelowACentIsDropped", 29760, 1, 0, 1, 0, 3522},
    {"ComparisonAmountAt30000", 30000, 1, 0, 1, 0, 3531},
    {"ClassTwoAllowance", 30000, 1, 0, 2, 0, 4839},
    {"ClassThreeSplitsTheCeilings", 30000, 2, 0, 3, 0, 5994},
    {"ClassFiveOnlyItsFixedAllowance", 30000, 1, 0, 5, 0, 920},
    {"ClassSixNoAllowanceAtAll", 30000, 1, 0, 6, 0, 0},
    {"ChildAllowanceOfClassOne", 30000, 1, 0, 1, 1, 9555},
    {"OneAndAHalfChildAllowancesInClassThree", 30000, 2, 0, 3, 1.5, 15030},
    {"ClassFourHalvesTheChildAllowance", 30000, 1, 0, 4, 1, 6543},
    {"ClassFourHalfAChildAllowance", 30000, 1, 0, 4, 0.5, 5037},
    {"ClassFiveIgnoresChildAllowances", 30000, 1, 0, 5, 2, 920},
    {"SpecialTableCeiling", 6000, 1, 1, 1, 0, 2090},
    {"SpecialTableHealthShareDecides", 12000, 1, 1, 1, 0, 2276},
    {"SpecialTableClassThree", 12000, 2, 1, 3, 0, 3260},
    {"SpecialTableClassThreeAt30000", 30000, 2, 1, 3, 0, 3992},
    {"PensionShareAtItsCap", 64800, 1, 0, 1, 0, 4778},
    {"PensionShareCappedAt64800", 100000, 1, 0, 1, 0, 4778},
    {"PensionShareCappedInClassThree", 100000, 2, 0, 3, 0, 6314},
};

INSTANTIATE_TEST_SUITE_P(Vorsorgepauschale, Abzugsbetrag, testing::ValuesIn(pauschalzeilen),
                         Zeilenname{});

} // namespace

// The amount is cut to cents before it is raised to the next euro: 2566.0032 becomes 2566.00 and
// stays 2566. Raising it directly would give 2567.
TEST(Vorsorgepauschale, ComparisonAmountBelowACentIsDropped) {
    EXPECT_EQ(g15(Vergleichsbetrag(29760, 1, 0)), "2566.0032");
    EXPECT_EQ(Vorsorgepauschale(29760, 1, 0, 1, 0) - Tabellenfreibetrag(1), 2566);
}

// The provision must not go below zero, or 20 % of -1000 would take 200 off the other allowances.
TEST(Vorsorgepauschale, NegativeWageKeepsClassAndChildAllowances) {
    EXPECT_EQ(Vorsorgepauschale(-1000, 1, 0, 1, 0), 956);
    EXPECT_EQ(Vorsorgepauschale(-1000, 1, 0, 2, 1), 2264 + 6024);
}

TEST(Vorsorgepauschale, ClassOutsideOneToSixFails) {
    EXPECT_THROW(Vorsorgepauschale(30000, 1, 0, 7, 0), Rechenfehler);
    EXPECT_THROW(Vorsorgepauschale(30000, 1, 0, 0, 0), Rechenfehler);
}

// Step 0 returns the income unchanged, even a negative one. Step 5 takes 1596 off 10000, step 16
// takes 480 off 3000, and 17 is past the last step and throws.
TEST(Altersentlastung, ReliefSteps) {
    EXPECT_EQ(Altersentlastung(0, 0), 0);
    EXPECT_EQ(Altersentlastung(-500, 0), -500);
    EXPECT_EQ(Altersentlastung(36000, 0), 36000);
    EXPECT_EQ(Altersentlastung(10000, 5), 8404);
    EXPECT_EQ(Altersentlastung(3000, 16), 2520);
    EXPECT_THROW(Altersentlastung(3000, 17), Rechenfehler);
}
