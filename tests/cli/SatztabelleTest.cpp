#include "Programmlauf.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The rows of the table by their gross: ten rates each, I/IV, II, III, V, VI at 67 %, then 60 %.
std::map<int, std::vector<std::string>> tabelle(const std::vector<std::string>& argumente) {
    const Programmlauf lauf = starten(argumente);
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
        EXPECT_EQ(zeilen.count(brutto), 0u) << "row twice: " << zeile;
        zeilen[brutto] = saetze;
    }
    return zeilen;
}

enum Spalte { I67, II67, III67, V67, VI67, I60, II60, III60, V60, VI60 };

struct Satzfall {
    int brutto;
    Spalte spalte;
    const char* satz;
};

// The allowance engine's table of worked figures, each cut to two decimals as the window does.
TEST(Satztabelle, RowsHoldTheEnginesWorkedFigures) {
    const auto west = tabelle({"--satztabelle"});
    const std::vector<Satzfall> faelle = {
        {400, I60, "189,6"},      {1000, I60, "466,25"},  {1500, II60, "649,68"},
        {2500, I60, "936,49"},    {2520, I60, "942,28"},  {2500, III60, "1103,30"},
        {2500, III67, "1232,02"}, {2500, I67, "1045,75"}, {2500, V60, "704,87"},
        {2500, VI60, "684,51"},   {5400, I60, "1647,29"}};
    for (const Satzfall& fall : faelle) {
        ASSERT_EQ(west.count(fall.brutto), 1u) << fall.brutto;
        EXPECT_EQ(west.at(fall.brutto)[fall.spalte], fall.satz)
            << "gross " << fall.brutto << ", column " << fall.spalte;
    }
    const auto ost = tabelle({"--satztabelle", "--gebiet", "ost"});
    ASSERT_EQ(ost.count(4550), 1u);
    EXPECT_EQ(ost.at(4550)[I60], "1461,82");
    EXPECT_EQ(ost.at(2500), west.at(2500)) << "below both ceilings East and West agree";
}

TEST(Satztabelle, EveryTwentyEurosUpToTheCeiling) {
    for (const auto& [argumente, grenze] : std::vector<std::pair<std::vector<std::string>, int>>{
             {{"--satztabelle"}, 5400}, {{"--satztabelle", "--gebiet=ost"}, 4550}}) {
        const auto zeilen = tabelle(argumente);
        ASSERT_FALSE(zeilen.empty());
        EXPECT_EQ(zeilen.begin()->first, 20);
        EXPECT_EQ(zeilen.rbegin()->first, grenze);
        int erwartet = 20;
        for (const auto& [brutto, saetze] : zeilen) {
            EXPECT_EQ(brutto, std::min(erwartet, grenze)) << "gap before " << brutto;
            erwartet += 20;
        }
    }
}

// The table is the window's cut: a rate with one digit before the comma is never cut.
TEST(Satztabelle, SmallRatesKeepTheWindowsUncutText) {
    const auto west = tabelle({"--satztabelle"});
    EXPECT_EQ(west.at(20)[VI67], "8,576");
    EXPECT_EQ(west.at(20)[I67], "10,58");
}

} // namespace
