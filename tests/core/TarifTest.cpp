#include "Druck.h"
#include "engines/lohnsteuer/Tarif2009.h"

#include <gtest/gtest.h>

using namespace brivano;

TEST(Tarif2009, ZonesAndRounding) {
    const struct {
        double einkommen;
        double steuer;
    } faelle[] = {
        {-5, 0},         {0, 0},          {7664, 0},        {7665, 0},      {7700, 5},
        {8000, 51},      {10000, 398},    {12739, 988},     {12739.5, 988}, {12740, 989},
        {20000, 2850},   {30000, 5807},   {52151, 13989},   {52152, 13989}, {100000, 34086},
        {250000, 97086}, {250001, 97086}, {300000, 119586},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Tarif2009(f.einkommen), f.steuer) << g15(f.einkommen);
    }
}

TEST(Steuer5_6, ClassesFiveAndSix) {
    const struct {
        double einkommen;
        double basisbetrag;
        const char* ergebnis;
    } faelle[] = {
        {-100, 0, "0"},
        {0, 0, "0"},
        {1000, 150, "150"},
        {5000, 750, "750"},
        {7000, 1050, "1050"},
        {9144, 1380, "1380"},
        {9200, 1410, "1403.52"},
        {10000, 1864, "1739.52"},
        {12000, 2652, "2579.52"},
        {15000, 3722, "3722"},
        {20000, 5458, "5458"},
        {25812, 7730, "7730"},
        {25813, 7730, "7730.42"},
        {30000, 7730, "9488.96"},
        {200000, 7730, "80888.96"},
        {200001, 7730, "80889.41"},
        {250000, 7730, "103388.96"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Basis5_6(f.einkommen <= 25812 ? f.einkommen : 25812), f.basisbetrag)
            << g15(f.einkommen);
        EXPECT_EQ(g15(Steuer5_6(f.einkommen)), f.ergebnis) << g15(f.einkommen);
    }
    EXPECT_EQ(Basis5_6(9144), 1380);
}

TEST(Steuer5_6, EachEuroAbove200000AddsFortyFiveCents) {
    EXPECT_NEAR(Steuer5_6(200101) - Steuer5_6(200100), 0.45, 1e-9);
}
