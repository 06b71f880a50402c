/*
 * Reads the rate table the program prints with --satztabelle and checks single rates, the steps
 * between rows and the ceilings for West and East. Each test gets its rows from tabelle, which
 * runs the program in-process and returns them sorted by gross. Rates stay text throughout, so the
 * number of decimals is tested too.
 */
#include "Programmlauf.h"

#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The rows of the table by their gross: ten rates each, I/IV, II, III, V, VI at 67 %, then 60 %.
std::map<int, std::vector<std::string>> tabelle(const std::vector<std::string>& argumente) {
    const Programmlauf lauf = aufrufen(argumente);
    // ASSERT needs a function returning void, so failures in this helper are recorded and it
    // carries on.
    EXPECT_EQ(lauf.rc, 0) << lauf.fehler;
    std::map<int, std::vector<std::string>> zeilen;
    for (const std::string& zeile : zeilenDer(lauf.aus)) {
        std::istringstream strom(zeile);
        int brutto = 0;
        if (!(strom >> brutto)) {
            continue; // a title line
        }
        std::vector<std::string> saetze;
        for (std::string satz; strom >> satz;) {
            saetze.push_back(satz);
        }
        EXPECT_EQ(saetze.size(), 10u) << zeile;
        // A repeated gross would overwrite the earlier row in the map and go unnoticed without
        // this check.
        EXPECT_EQ(zeilen.count(brutto), 0u) << "row twice: " << zeile;
        zeilen[brutto] = saetze;
    }
    return zeilen;
}

// Indexes a row's rates, so the order must be that of the printed columns. I67 and I60 also stand
// for class IV, which shares the column.
enum Spalte { I67, II67, III67, V67, VI67, I60, II60, III60, V60, VI60 };

struct Satzfall {
    const char* name;
    int brutto;
    Spalte spalte;
    const char* satz;
};

// The allowance engine's table of worked figures, each cut to two decimals as the window does.
class Satzzeile : public testing::TestWithParam<Satzfall> {};

TEST_P(Satzzeile, HoldsTheEnginesWorkedFigure) {
    const Satzfall& fall = GetParam();
    const auto west = tabelle({"--satztabelle"});
    // Stops before at() would throw for a missing row.
    ASSERT_EQ(west.count(fall.brutto), 1u);
    EXPECT_EQ(west.at(fall.brutto)[fall.spalte], fall.satz);
}

INSTANTIATE_TEST_SUITE_P(
    Satztabelle, Satzzeile,
    testing::Values(Satzfall{"NoTaxAt400", 400, I60, "189,6"},
                    Satzfall{"ClassOneAt1000", 1000, I60, "466,25"},
                    Satzfall{"ClassTwoAt1500", 1500, II60, "649,68"},
                    Satzfall{"ClassOneAt2500", 2500, I60, "936,49"},
                    Satzfall{"ClassOneAt2520", 2520, I60, "942,28"},
                    Satzfall{"ClassThreeKeepsItsTrailingZero", 2500, III60, "1103,30"},
                    Satzfall{"ClassThreeWithAChild", 2500, III67, "1232,02"},
                    Satzfall{"ClassesOneAndFourWithAChild", 2500, I67, "1045,75"},
                    Satzfall{"ClassFive", 2500, V60, "704,87"},
                    Satzfall{"ClassSix", 2500, VI60, "684,51"},
                    Satzfall{"WestCeiling", 5400, I60, "1647,29"}),
    Zeilenname{});

TEST(Satztabelle, EastEndsAtItsCeilingAndAgreesBelowIt) {
    const auto west = tabelle({"--satztabelle"});
    const auto ost = tabelle({"--satztabelle", "--gebiet", "ost"});
    ASSERT_EQ(ost.count(4550), 1u);
    EXPECT_EQ(ost.at(4550)[I60], "1461,82");
    // Compares all ten rates of the row at once.
    EXPECT_EQ(ost.at(2500), west.at(2500)) << "below both ceilings East and West agree";
}

struct Gebietsfall {
    const char* name;
    std::vector<std::string> argumente;
    int grenze;
};

class Tabellenumfang : public testing::TestWithParam<Gebietsfall> {};

TEST_P(Tabellenumfang, EveryTwentyEurosUpToTheCeiling) {
    const auto zeilen = tabelle(GetParam().argumente);
    const int grenze = GetParam().grenze;
    ASSERT_FALSE(zeilen.empty());
    EXPECT_EQ(zeilen.begin()->first, 20);
    EXPECT_EQ(zeilen.rbegin()->first, grenze);
    int erwartet = 20;
    for (const auto& [brutto, saetze] : zeilen) {
        // The last step may be shorter than 20. In the East 4540 is followed by an expected 4560,
        // which the minimum lowers to 4550; the West's 5400 is a multiple of 20.
        EXPECT_EQ(brutto, std::min(erwartet, grenze)) << "gap before " << brutto;
        erwartet += 20;
    }
}

// East is written --gebiet=ost here and as two words in the test above, so both spellings are
// exercised.
INSTANTIATE_TEST_SUITE_P(Satztabelle, Tabellenumfang,
                         testing::Values(Gebietsfall{"West", {"--satztabelle"}, 5400},
                                         Gebietsfall{
                                             "East", {"--satztabelle", "--gebiet=ost"}, 4550}),
                         Zeilenname{});

// The table is the window's cut: a rate with one digit before the comma is never cut.
TEST(Satztabelle, SmallRatesKeepTheWindowsUncutText) {
    const auto west = tabelle({"--satztabelle"});
    // 8,576 keeps three decimals, whereas 10,58, with two digits before the comma, shows two.
    EXPECT_EQ(west.at(20)[VI67], "8,576");
    EXPECT_EQ(west.at(20)[I67], "10,58");
}

} // namespace
