/*
 * Runs the command-line calculator on single examples and checks the longer outputs it can add or
 * give instead: the table of both wage-tax runs (--details) and the list with one row per hour cut
 * (--verlauf). The tests go through aufrufen and compare exit code, standard output and standard
 * error with literal German text, decimal commas included. Several of them extend copies of one
 * shared argument list. Both outputs rest on the same calculation, so a changed rule is likely to
 * touch the expected amounts of both.
 */
#include "Programmlauf.h"

#include <gtest/gtest.h>

namespace {

// No --regelarbeitszeit is given, so the normal week is 35 hours and a cut of 10 leaves 25.
const std::vector<std::string> readmeBeispiel{"--brutto",       "3000", "--stundenreduktion", "10",
                                              "--steuerklasse", "1",    "--kirchensteuer",    "9"};

// Takes argumente by value, so the shared list stays unchanged and each test extends its own copy.
std::vector<std::string> mit(std::vector<std::string> argumente,
                             std::initializer_list<std::string> dazu) {
    argumente.insert(argumente.end(), dazu);
    return argumente;
}

} // namespace

// Shares 1077,174 and 830,214 of the allowance engine (2140 after rounding to 20 euros),
// worked out by hand from the tariff; the deductions of both runs are the wage-tax engine's
// worked example and the README's.
TEST(Detailausgabe, ReadmeExampleAddsBothRunsAndTheAllowanceUnderTheResult) {
    // The run without --details supplies the expected beginning, so the result itself need not be
    // spelled out here.
    const Programmlauf ohne = aufrufen(readmeBeispiel);
    const Programmlauf lauf = aufrufen(mit(readmeBeispiel, {"--details"}));
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.fehler, "");
    // A mismatch has to end the test here: if the output were shorter than the plain one, the
    // substr below would start past its end and throw.
    ASSERT_EQ(lauf.aus.substr(0, ohne.aus.size()), ohne.aus) << "the example's output comes first";
    // The shorter week earns 3000 × 25 / 35 = 2142,857, which the table carries as 2143. Its net
    // is 2143 − 788,8 = 1354,2, and the last line is 1077,17 − 830,21 = 246,96.
    EXPECT_EQ(lauf.aus.substr(ohne.aus.size()),
              "\n"
              "Abgaben beider Lohnsteuerläufe\n"
              "                          Brutto für 35 Stunden  Brutto für 25 Stunden  Differenz\n"
              "Brutto                    3000                   2143                   857\n"
              "Lohnsteuer                544,75                 291,66                 253,09\n"
              "Solidaritätszuschlag      29,96                  16,04                  13,92\n"
              "Kirchensteuer             49,02                  26,25                  22,77\n"
              "Rentenversicherung        298,5                  213,23                 85,27\n"
              "Krankenversicherung       259,5                  185,37                 74,13\n"
              "Pflegeversicherung        36,75                  26,25                  10,5\n"
              "Arbeitslosenversicherung  42                     30                     12\n"
              "Summe der Abgaben         1260,48                788,8                  471,68\n"
              "Netto                     1739,52                1354,2                 385,32\n"
              "\n"
              "Kurzarbeitergeld\n"
              "Leistungssatz                                 60 % (kein Kinderfreibetrag)\n"
              "Leistungssatz × Pauschalnetto für 35 Stunden  1077,17\n"
              "Leistungssatz × Pauschalnetto für 25 Stunden  830,21\n"
              "KUG (Nettobetrag) = Differenz                 246,96\n");
}

// The differences of cent amounts printed to the cent, not as 6,13999999999999.
TEST(Detailausgabe, DifferencesArePrintedToTheCent) {
    // One hour less gives 2500 × 34 / 35 = 2428,57, carried as 2429. No church tax is asked for,
    // yet its row must still appear, with zeros.
    const Programmlauf lauf = aufrufen(
        {"--brutto", "2500", "--stundenreduktion", "1", "--steuerklasse", "1", "--details"});
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    const std::size_t tabelle = lauf.aus.find("Abgaben beider Lohnsteuerläufe\n");
    ASSERT_NE(tabelle, std::string::npos) << lauf.aus;
    // The table ends at the first blank line after its title, so the block behind it plays no part
    // and the expected text has no final newline.
    EXPECT_EQ(lauf.aus.substr(tabelle, lauf.aus.find("\n\n", tabelle) - tabelle),
              "Abgaben beider Lohnsteuerläufe\n"
              "                          Brutto für 35 Stunden  Brutto für 34 Stunden  Differenz\n"
              "Brutto                    2500                   2429                   71\n"
              "Lohnsteuer                392,58                 372                    20,58\n"
              "Solidaritätszuschlag      21,59                  20,46                  1,13\n"
              "Kirchensteuer             0                      0                      0\n"
              "Rentenversicherung        248,75                 241,69                 7,06\n"
              "Krankenversicherung       216,25                 210,11                 6,14\n"
              "Pflegeversicherung        30,62                  29,76                  0,86\n"
              "Arbeitslosenversicherung  35                     34,01                  0,99\n"
              "Summe der Abgaben         944,79                 908,03                 36,76\n"
              "Netto                     1555,21                1520,97                34,24");
}

TEST(Detailausgabe, FailedExampleNamesItsInputAndPrintsNoTable) {
    const Programmlauf lauf = aufrufen({"--brutto", "abc", "--details"});
    // A value that is no number makes the calculation fail with 1, and no half-finished output may
    // reach standard output.
    EXPECT_EQ(lauf.rc, 1);
    EXPECT_EQ(lauf.aus, "");
    EXPECT_NE(lauf.fehler.find("brivano-rechner: --brutto: "), std::string::npos) << lauf.fehler;
}

TEST(Verlaufsausgabe, ReadmeExampleGivesOneLinePerHoursCut) {
    const Programmlauf lauf = aufrufen(mit(readmeBeispiel, {"--verlauf", "--kopf"}));
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.fehler, "");
    const std::vector<std::string> zeilen = zeilenDer(lauf.aus);
    // The checks below index up to 36, so a wrong count must stop the test. With the header at
    // index 0, the row for a cut of n hours stands at n + 1.
    ASSERT_EQ(zeilen.size(), 37u) << "header and cuts 0 to 35";
    EXPECT_EQ(zeilen[0], "Stundenreduktion\treduzierte Arbeitszeit\treduziertes Bruttoeinkommen\t"
                         "Kurzarbeitsgeld (KUG)\treduzierten Nettoeinkommen\tÜberweisungsbetrag\t"
                         "Nettoverlust durch Kurzarbeit");
    EXPECT_EQ(zeilen[1], "0\t35\t3000\t0\t1739,52\t1739,52\t0") << "no cut: the full net pay";
    // The gross 2142,857 appears here as 2142,85, cut off and not rounded, while the net is still
    // that of 2143 euros. The payment is 1354,2 + 246,96 = 1601,16, and the loss is 1739,52 −
    // 1601,16 = 138,36.
    EXPECT_EQ(zeilen[11], "10\t25\t2142,85\t246,96\t1354,2\t1601,16\t138,36")
        << "the README's own cut";
    // No hour worked: the whole share of the full gross is paid, and nothing is earned.
    EXPECT_EQ(zeilen[36], "35\t0\t0\t1077,17\t0\t1077,17\t662,35");
    // Starting behind the header keeps i - 1 from wrapping below zero, and the count of 37 checked
    // above keeps 35 - (i - 1) at zero or more.
    for (std::size_t i = 1; i < zeilen.size(); ++i) {
        const std::vector<std::string> felder = felderDer(zeilen[i]);
        ASSERT_EQ(felder.size(), 7u) << zeilen[i];
        EXPECT_EQ(felder[0], std::to_string(i - 1));
        EXPECT_EQ(felder[1], std::to_string(35 - (i - 1)));
    }

    const Programmlauf ohneKopf = aufrufen(mit(readmeBeispiel, {"--verlauf"}));
    ASSERT_EQ(ohneKopf.rc, 0);
    // Removing the text up to the first newline takes away just the header, so --kopf may add that
    // line and change nothing else.
    EXPECT_EQ(ohneKopf.aus, lauf.aus.substr(lauf.aus.find('\n') + 1));
}

TEST(Verlaufsausgabe, FortyHoursGiveFortyOneLines) {
    const Programmlauf lauf =
        aufrufen({"--brutto", "2500", "--regelarbeitszeit", "40", "--verlauf"});
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    const std::vector<std::string> zeilen = zeilenDer(lauf.aus);
    // Without --kopf there is no header, so the index equals the cut: 0 to 40 makes 41 rows.
    ASSERT_EQ(zeilen.size(), 41u);
    EXPECT_EQ(felderDer(zeilen[40])[0], "40");
}

TEST(Verlaufsausgabe, FailedExampleNamesItsInput) {
    const Programmlauf lauf = aufrufen({"--krankenversicherung", "privat", "--verlauf"});
    EXPECT_EQ(lauf.rc, 1);
    EXPECT_EQ(lauf.aus, "");
    // The message has to name --kv-beitrag although the call passed only --krankenversicherung,
    // because private insurance fails over that other input.
    EXPECT_NE(lauf.fehler.find("brivano-rechner: --kv-beitrag: "), std::string::npos)
        << lauf.fehler;
}
