#include "engines/lohnsteuer/Vorsorgepauschale.h"
#include "Druck.h"
#include "engines/lohnsteuer/Altersentlastung.h"
#include "zahltext/Rechenfehler.h"

#include <gtest/gtest.h>

using namespace brivano;

TEST(Vorsorgepauschale, AllowancesBeforeTheTariff) {
    const struct {
        double W, f;
        int LSTTAB, klasse;
        double kindfrei, ergebnis;
    } faelle[] = {
        {0, 1, 0, 1, 0, 956},         {4, 1, 0, 1, 0, 956},      {5, 1, 0, 1, 0, 957},
        {12000, 1, 0, 1, 0, 3356},    {24000, 1, 0, 1, 0, 3316}, {29760, 1, 0, 1, 0, 3522},
        {30000, 1, 0, 1, 0, 3531},    {30000, 1, 0, 2, 0, 4839}, {30000, 2, 0, 3, 0, 5994},
        {30000, 1, 0, 5, 0, 920},     {30000, 1, 0, 6, 0, 0},    {30000, 1, 0, 1, 1, 9555},
        {30000, 2, 0, 3, 1.5, 15030}, {30000, 1, 0, 4, 1, 6543}, {30000, 1, 0, 5, 2, 920},
        {6000, 1, 1, 1, 0, 2090},     {12000, 1, 1, 1, 0, 2276}, {12000, 2, 1, 3, 0, 3260},
        {30000, 2, 1, 3, 0, 3992},    {64800, 1, 0, 1, 0, 4778}, {100000, 1, 0, 1, 0, 4778},
        {100000, 2, 0, 3, 0, 6314},
    };
    for (const auto& c : faelle) {
        EXPECT_EQ(Vorsorgepauschale(c.W, c.f, c.LSTTAB, c.klasse, c.kindfrei), c.ergebnis)
            << "W " << g15(c.W) << " f " << c.f << " Tabelle " << c.LSTTAB << " Klasse " << c.klasse
            << " Kindfrei " << c.kindfrei;
    }
}

TEST(Vorsorgepauschale, ComparisonAmountBelowACentIsDropped) {
    EXPECT_EQ(g15(Vergleichsbetrag(29760, 1, 0)), "2566.0032");
    EXPECT_EQ(Vorsorgepauschale(29760, 1, 0, 1, 0) - Tabellenfreibetrag(1), 2566);
}

TEST(Vorsorgepauschale, NegativeWageKeepsClassAndChildAllowances) {
    EXPECT_EQ(Vorsorgepauschale(-1000, 1, 0, 1, 0), 956);
    EXPECT_EQ(Vorsorgepauschale(-1000, 1, 0, 2, 1), 2264 + 6024);
}

TEST(Vorsorgepauschale, ClassOutsideOneToSixFails) {
    EXPECT_THROW(Vorsorgepauschale(30000, 1, 0, 7, 0), Rechenfehler);
    EXPECT_THROW(Vorsorgepauschale(30000, 1, 0, 0, 0), Rechenfehler);
}

TEST(Altersentlastung, ReliefSteps) {
    for (double brutto : {0.0, -500.0, 36000.0}) {
        EXPECT_EQ(Altersentlastung(brutto, 0), brutto);
    }
    EXPECT_EQ(Altersentlastung(10000, 5), 8404);
    EXPECT_EQ(Altersentlastung(3000, 16), 2520);
    EXPECT_THROW(Altersentlastung(3000, 17), Rechenfehler);
}
