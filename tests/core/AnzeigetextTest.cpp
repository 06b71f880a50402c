#include "zahltext/Anzeigetext.h"

#include <gtest/gtest.h>

using brivano::alsAnzahl;
using brivano::alsBetrag;

TEST(Anzeigetext, AmountsShowCentsWithTwoDecimalsAndNoBinaryRest) {
    EXPECT_EQ(alsBetrag("5,05000000000001"), "5,05");
    EXPECT_EQ(alsBetrag("-419,549999999999"), "-419,55");
    EXPECT_EQ(alsBetrag("1662,8"), "1662,80");
    EXPECT_EQ(alsBetrag("2964,6"), "2964,60");
    EXPECT_EQ(alsBetrag("0"), "0,00");
    EXPECT_EQ(alsBetrag("-0,004"), "0,00");
    EXPECT_EQ(alsBetrag("-0,05"), "-0,05");
    EXPECT_EQ(alsBetrag("34843123,4"), "34843123,40");
    // Half cents go to the even cent, as the rules round.
    EXPECT_EQ(alsBetrag("0,125"), "0,12");
}

TEST(Anzeigetext, TextsThatAreNoAmountStayAsTheyAre) {
    EXPECT_EQ(alsBetrag(""), "");
    EXPECT_EQ(alsBetrag("Bruttomonatsentgelt fehlt"), "Bruttomonatsentgelt fehlt");
}

TEST(Anzeigetext, CountsHaveAPointBetweenTheThousands) {
    EXPECT_EQ(alsAnzahl(0), "0");
    EXPECT_EQ(alsAnzahl(999), "999");
    EXPECT_EQ(alsAnzahl(1000), "1.000");
    EXPECT_EQ(alsAnzahl(100000), "100.000");
    EXPECT_EQ(alsAnzahl(1234567), "1.234.567");
}
