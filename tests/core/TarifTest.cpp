/*
 * Pins the income tax tariff and the separate calculation for classes 5 and 6 with tables of
 * incomes and expected taxes. Rows sit on both sides of each zone boundary, where a wrong
 * comparison or constant shows first. Tarif2009 yields whole euros, while Steuer5_6 keeps cents
 * and is therefore compared as text.
 */
#include "Druck.h"
#include "engines/lohnsteuer/Tarif2009.h"
#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>

using namespace brivano;

namespace {

struct Tarifzeile {
    const char* name;
    double einkommen;
    double steuer;
};

class Tarifzone : public testing::TestWithParam<Tarifzeile> {};

TEST_P(Tarifzone, GivesTheTaxInWholeEuros) {
    EXPECT_EQ(Tarif2009(GetParam().einkommen), GetParam().steuer);
}

// Fractions of a euro are cut: going back from 34086 at 100000 by 42 % of 47848 gives 13989.84 at
// 52152, and the row expects 13989. Above 250000 the rate is 45 %, so 50000 more adds 22500.
const Tarifzeile tarifzeilen[] = {
    {"NegativeIncomeBearsNoTax", -5, 0},
    {"NoIncomeNoTax", 0, 0},
    {"TopOfTheTaxFreeZone", 7664, 0},
    {"FirstZoneStartsBelowOneEuro", 7665, 0},
    {"FirstWholeEuroOfTax", 7671, 1},
    {"FirstZoneAt7700", 7700, 5},
    {"FirstZoneAt8000", 8000, 51},
    {"FirstZoneAt10000", 10000, 398},
    {"TopOfTheFirstZone", 12739, 988},
    {"FractionBetweenTheZonesTakesTheFirstFormula", 12739.5, 988},
    {"SecondZoneStarts", 12740, 989},
    {"SecondZoneAt20000", 20000, 2850},
    {"SecondZoneAt30000", 30000, 5807},
    {"TopOfTheSecondZone", 52151, 13989},
    {"FortyTwoPercentZoneStarts", 52152, 13989},
    {"FortyTwoPercentAt100000", 100000, 34086},
    {"TopOfTheFortyTwoPercentZone", 250000, 97086},
    {"FortyFivePercentZoneStarts", 250001, 97086},
    {"FortyFivePercentAt300000", 300000, 119586},
};

INSTANTIATE_TEST_SUITE_P(Tarif2009, Tarifzone, testing::ValuesIn(tarifzeilen), Zeilenname{});

struct Klasse56zeile {
    const char* name;
    double einkommen;
    double basisbetrag; // Basis5_6 of the income, at most of 25812
    const char* ergebnis;
};

class Klasse5_6 : public testing::TestWithParam<Klasse56zeile> {};

TEST_P(Klasse5_6, BaseTaxAndResult) {
    const Klasse56zeile& z = GetParam();
    // The base tax is asked for 25812 at most; above that it stays 7730 and the rest is added by
    // rate.
    EXPECT_EQ(Basis5_6(z.einkommen <= 25812 ? z.einkommen : 25812), z.basisbetrag);
    EXPECT_EQ(g15(Steuer5_6(z.einkommen)), z.ergebnis);
}

// Between the kinks the lower of two amounts counts: the base tax, or 1380 plus 42 % of the income
// above 9144. At 10000 the line gives 1739.52, below 1864; at 15000 it gives 3839.52, so the base
// tax of 3722 stands.
const Klasse56zeile klasse56zeilen[] = {
    {"NegativeIncome", -100, 0, "0"},
    {"NoIncome", 0, 0, "0"},
    {"FifteenPercentMinimumDecides", 1000, 150, "150"},
    {"BaseTaxAt5000", 5000, 750, "750"},
    {"BaseTaxAt7000", 7000, 1050, "1050"},
    {"FirstKinkPoint", 9144, 1380, "1380"},
    {"LineFrom9144BelowTheBaseTax", 9200, 1410, "1403.52"},
    {"LineFrom9144At10000", 10000, 1864, "1739.52"},
    {"LineFrom9144At12000", 12000, 2652, "2579.52"},
    {"BaseTaxBelowTheLineAt15000", 15000, 3722, "3722"},
    {"BaseTaxBelowTheLineAt20000", 20000, 5458, "5458"},
    {"SecondKinkPoint", 25812, 7730, "7730"},
    {"FortyTwoPercentAboveTheSecondKink", 25813, 7730, "7730.42"},
    {"CarriedOnAt30000", 30000, 7730, "9488.96"},
    {"StartOfTheFortyFivePercentZone", 200000, 7730, "80888.96"},
    {"FirstEuroAtFortyFivePercent", 200001, 7730, "80889.41"},
    {"FortyFivePercentAt250000", 250000, 7730, "103388.96"},
};

INSTANTIATE_TEST_SUITE_P(Steuer5_6, Klasse5_6, testing::ValuesIn(klasse56zeilen), Zeilenname{});

} // namespace

TEST(Steuer5_6, BaseTaxOfTheFirstKinkPoint) {
    EXPECT_EQ(Basis5_6(9144), 1380);
}

TEST(Steuer5_6, EachEuroAbove200000AddsFortyFiveCents) {
    // 0.45 has no exact binary form and both taxes are rounded doubles, hence the tolerance.
    EXPECT_NEAR(Steuer5_6(200101) - Steuer5_6(200100), 0.45, 1e-9);
}
