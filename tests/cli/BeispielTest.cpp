#include "Programmlauf.h"

#include "berechnung/Berechnung.h"
#include "tests/support/Einstellungen.h"

#include <gtest/gtest.h>

namespace {

// The single data line of `--tsv kug|abgaben`, split into its fields.
std::vector<std::string> tsvFelder(std::vector<std::string> argumente, const char* datei) {
    argumente.insert(argumente.end(), {"--tsv", datei});
    const Programmlauf lauf = starten(argumente);
    EXPECT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus.find('\n'), lauf.aus.size() - 1) << "one line: " << lauf.aus;
    return felderDer(lauf.aus.substr(0, lauf.aus.find('\n')));
}

struct Lohnsteuerfall {
    std::vector<std::string> argumente;
    std::vector<std::string> abgaben; // Brutto, Netto, then the seven deductions
};

// The worked examples of the wage-tax run, West, statutory insurance, over 23, no cut: the
// reduced gross is the gross itself, so ABGABEN.txt shows that run.
TEST(Beispiel, WorkedWageTaxExamplesGiveTheirDeductions) {
    const std::vector<Lohnsteuerfall> faelle = {
        {{"--brutto", "3000", "--steuerklasse", "1", "--kirchensteuer", "9"},
         {"3000", "1739,52", "544,75", "29,96", "49,02", "298,5", "259,5", "36,75", "42"}},
        {{"--brutto", "3000", "--steuerklasse", "3", "--kinderfreibetrag", "1", "--kirchensteuer",
          "9"},
         {"3000", "2087,3", "270,16", "0", "13,29", "298,5", "259,5", "29,25", "42"}},
        {{"--brutto", "3000", "--steuerklasse", "1", "--kirchensteuer", "9", "--einmalzahlung",
          "2000"},
         {"3000", "2578,79", "1187,75", "65,32", "106,89", "497,5", "432,5", "61,25", "70"}},
        {{"--brutto", "1500", "--steuerklasse", "1", "--kinderfreibetrag", "1"},
         {"1500", "1059,88", "125,5", "0", "0", "149,25", "129,75", "14,62", "21"}},
    };
    for (const Lohnsteuerfall& fall : faelle) {
        const std::vector<std::string> felder = tsvFelder(fall.argumente, "abgaben");
        ASSERT_EQ(felder.size(), 10u);
        EXPECT_EQ(felder[0], "Beispiel");
        EXPECT_EQ(std::vector<std::string>(felder.begin() + 1, felder.end()), fall.abgaben)
            << fall.argumente[1] << " " << fall.argumente[3];
    }
}

TEST(Beispiel, ReadableOutputShowsTheWindowsCaptionsAndTheDeductions) {
    const Programmlauf lauf =
        starten({"--brutto", "3000", "--steuerklasse", "1", "--kirchensteuer", "9"});
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.fehler, "");
    EXPECT_EQ(lauf.aus, "Brutto für 35 Stunden  3000\n"
                        "KUG (Nettobetrag)      0\n"
                        "Netto für 35 Stunden   1739,52\n"
                        "Netto für 35 Stunden   1739,52\n"
                        "Überweisungsbetrag     1739,52\n"
                        "Nettoeinbuße           0\n"
                        "\n"
                        "Abgaben\n"
                        "Lohnsteuer                                            544,75\n"
                        "Solidaritätszuschlag                                  29,96\n"
                        "Kirchensteuer                                         49,02\n"
                        "Rentenversicherung                                    298,5\n"
                        "KV-Beitrag (incl. 0,9%) bzw. Eigenanteil an privatKV  259,5\n"
                        "Pflegeversicherung                                    36,75\n"
                        "Arbeitslosenversicherung                              42\n");
}

// A cut of hours: the captions name the hours still worked and the regular hours, and every
// figure is the window's own calculation for the same inputs.
TEST(Beispiel, ReducedHoursShowTheWindowsFiguresUnderTheirHours) {
    const Programmlauf lauf = starten({"--brutto", "3000", "--regelarbeitszeit", "40",
                                       "--stundenreduktion", "12", "--steuerklasse", "4"});
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;

    brivano::Rechnung r;
    r.Stunden35 = false;
    r.Stundenreduktion = "12";
    r.Bruttomonatsentgelt = "3000";
    brivano::Abgaben a;
    ASSERT_EQ(brivano::BERECHNEN(r, einstellungen("4"), false, a).schritte, brivano::alleSchritte);
    const std::vector<std::string> zeilen = zeilenDer(lauf.aus);
    ASSERT_GE(zeilen.size(), 6u);
    EXPECT_EQ(zeilen[0], "Brutto für 28 Stunden  " + r.felder.BME_OUT_2);
    EXPECT_EQ(zeilen[1], "KUG (Nettobetrag)      " + r.felder.KUG_OUT);
    EXPECT_EQ(zeilen[2], "Netto für 28 Stunden   " + r.felder.ETV_NETTO);
    EXPECT_EQ(zeilen[3], "Netto für 40 Stunden   " + r.felder.VOLL_NETTO);
    EXPECT_EQ(zeilen[4], "Überweisungsbetrag     " + r.felder.Ueberweisung);
    EXPECT_EQ(zeilen[5], "Nettoeinbuße           " + r.felder.NETTOVERLUST);
    EXPECT_NE(r.felder.KUG_OUT, "0") << "a cut of hours must give an allowance";
}

TEST(Beispiel, KugLineCarriesTheReducedGrossAndTheSettingsAsShown) {
    const std::vector<std::string> felder =
        tsvFelder({"--brutto", "3000", "--stundenreduktion", "10", "--kinderfreibetrag", "0,5",
                   "--name", "Frau Müller", "--freibetrag", "1200", "--sachsen", "ja",
                   "--lohnsteuertabelle", "besonders"},
                  "kug");
    ASSERT_EQ(felder.size(), 19u);
    EXPECT_EQ(felder[0], "Frau Müller");
    EXPECT_EQ(felder[1], "2143") << "the whole-euro gross of the reduced run, not 3000";
    EXPECT_EQ(felder[2], "3");
    EXPECT_EQ(felder[3], "0,5");
    EXPECT_EQ(felder[4], "0");
    EXPECT_EQ(felder[5], "15,5");
    EXPECT_EQ(felder[6], "1200");
    EXPECT_EQ(felder[9], "1");
    EXPECT_EQ(felder[10], "ja");
    EXPECT_EQ(felder[11], "35");
    EXPECT_EQ(felder[13], "25");
    EXPECT_EQ(felder[14], "2142,85");
}

// The dialog's amount check: numbers that round down to 0 become "0", all others stay as typed.
TEST(Beispiel, AmountsAreCheckedAsTheDialogChecksThem) {
    const std::vector<std::pair<std::string, std::string>> faelle = {
        {"0,5", "0"},     {"0,99", "0"}, {"1,5", "1,5"},
        {"-0,5", "-0,5"}, {"-3", "-3"},  {"007", "007"}};
    for (const auto& [eingabe, gezeigt] : faelle) {
        const std::vector<std::string> felder =
            tsvFelder({"--brutto", "2000", "--einmalzahlung", eingabe}, "kug");
        ASSERT_EQ(felder.size(), 19u);
        EXPECT_EQ(felder[7], gezeigt) << eingabe;
    }
}

TEST(Beispiel, PrivateInsuranceTakesTheWholeEuroPremium) {
    const std::vector<std::string> felder = tsvFelder(
        {"--brutto", "4000", "--krankenversicherung", "privat", "--kv-beitrag", "300,4"}, "kug");
    ASSERT_EQ(felder.size(), 19u);
    EXPECT_EQ(felder[5], "300") << "Krankenkassenbeitrag is the premium the run used";
}

// The Saxony rule selects East, as the dialog's check box selects "Ost = 4550€".
TEST(Beispiel, SaxonyRuleCalculatesWithTheEastCeiling) {
    const std::vector<std::string> brutto = {"--brutto", "5000", "--steuerklasse", "1"};
    auto mit = [&](std::vector<std::string> mehr) {
        mehr.insert(mehr.begin(), brutto.begin(), brutto.end());
        return tsvFelder(mehr, "abgaben");
    };
    const auto sachsen = mit({"--sachsen", "ja"});
    const auto ost = mit({"--gebiet", "ost"});
    const auto west = mit({});
    ASSERT_EQ(sachsen.size(), 10u);
    EXPECT_EQ(sachsen, mit({"--sachsen", "ja", "--gebiet", "ost"}));
    EXPECT_EQ(sachsen[6], ost[6]) << "pension contribution capped at the East ceiling";
    EXPECT_NE(ost[6], west[6]);
}

TEST(Beispiel, OptionValuesMayFollowAnEqualsSign) {
    EXPECT_EQ(
        tsvFelder({"--brutto=2500,5", "--stundenreduktion=5", "--steuerklasse=2"}, "kug"),
        tsvFelder({"--brutto", "2500,5", "--stundenreduktion", "5", "--steuerklasse", "2"}, "kug"));
}

TEST(Beispiel, HeaderLineAndWindowsEncodingForTheProgramsFiles) {
    const Programmlauf lauf = starten(
        {"--brutto", "2000", "--name", "Jürgen", "--tsv", "kug", "--kopf", "--windows-1252"});
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    const std::vector<std::string> zeilen = zeilenDer(lauf.aus);
    ASSERT_EQ(zeilen.size(), 2u);
    const std::string kopf = "Name\tBrutto\tSteuerklasse\tKinderfreibetr\xE4ge\t";
    EXPECT_EQ(zeilen[0].substr(0, kopf.size()), kopf);
    EXPECT_EQ(zeilen[0].back(), '\r');
    EXPECT_EQ(zeilen[1].substr(0, 7), "J\xFCrgen\t");
    EXPECT_EQ(lauf.aus.substr(lauf.aus.size() - 2), "\r\n");
}

} // namespace
