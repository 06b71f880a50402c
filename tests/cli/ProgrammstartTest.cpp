/*
 * Starts the built program through the shell and checks what a calling script depends on: the exit
 * code, the split between stdout and stderr, and the bytes of the files written. Each test makes
 * one call with starten, which collects the three results in a Programmlauf. The cases go from a
 * plain report over the version line, a usage error and a failed calculation to a batch on stdin
 * and, last, the two files in a folder. Fixed texts are compared whole, longer reports by the
 * parts that matter.
 */
#include "Programmlauf.h"

#include "tests/support/Musterrechnung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

// The real executable from end to end, as a script starts it: exit codes, stdout and stderr
// apart, stdin through a pipe and files in a folder. Everything else runs in-process.
namespace {

bool enthaelt(const std::string& text, const std::string& teil) {
    return text.find(teil) != std::string::npos;
}

TEST(Programmstart, ExampleOfTheReadmeExitsWithZero) {
    const Programmlauf lauf = starten({"--brutto", "3000", "--stundenreduktion", "10",
                                       "--steuerklasse", "1", "--kirchensteuer", "9"});
    EXPECT_EQ(lauf.rc, 0);
    EXPECT_EQ(lauf.fehler, "");
    // The report is compared with its padding. Each block has a value column of its own, two
    // blanks behind its longest label, and "ü" or "ß" counts as one place although UTF-8 stores it
    // in two bytes. The amounts hang together: 246,96 + 1354,2 = 1601,16, and 1739,52 - 1601,16 =
    // 138,36. The reduced gross pay is cut, not rounded: 3000 * 25 / 35 = 2142,857 appears as
    // 2142,85.
    EXPECT_EQ(lauf.aus, "Brutto für 25 Stunden  2142,85\n"
                        "KUG (Nettobetrag)      246,96\n"
                        "Netto für 25 Stunden   1354,2\n"
                        "Netto für 35 Stunden   1739,52\n"
                        "Überweisungsbetrag     1601,16\n"
                        "Nettoeinbuße           138,36\n"
                        "\n"
                        "Abgaben\n"
                        "Lohnsteuer                                            291,66\n"
                        "Solidaritätszuschlag                                  16,04\n"
                        "Kirchensteuer                                         26,25\n"
                        "Rentenversicherung                                    213,23\n"
                        "KV-Beitrag (incl. 0,9%) bzw. Eigenanteil an privatKV  185,37\n"
                        "Pflegeversicherung                                    26,25\n"
                        "Arbeitslosenversicherung                              30\n");
}

// As packagers' tools (help2man) ask it: name and version on one line, exit code 0.
TEST(Programmstart, VersionNamesTheProgramAndExitsWithZero) {
    const Programmlauf lauf = starten({"--version"});
    EXPECT_EQ(lauf.rc, 0);
    EXPECT_EQ(lauf.fehler, "");
    // The macro must be a string literal, as it is joined to its neighbours when compiled.
    EXPECT_EQ(lauf.aus, "brivano-rechner " BRIVANO_PROJEKTVERSION "\n");
}

TEST(Programmstart, UsageErrorExitsWithTwoAndWritesOnlyToStderr) {
    const Programmlauf lauf = starten({"--steuerklasse", "7"});
    EXPECT_EQ(lauf.rc, 2);
    EXPECT_EQ(lauf.aus, "");
    // A usage error brings a second line that points to --help; the failed calculation in the next
    // test does not.
    EXPECT_EQ(lauf.fehler, "brivano-rechner: --steuerklasse: \"7\" ist nicht erlaubt, erlaubt: 1 "
                           "bis 6\nHilfe: brivano-rechner --help\n");
}

TEST(Programmstart, FailedCalculationExitsWithOne) {
    const Programmlauf lauf = starten({"--brutto", "abc", "--tsv", "kug"});
    EXPECT_EQ(lauf.rc, 1);
    EXPECT_EQ(lauf.aus, "");
    EXPECT_EQ(lauf.fehler, "brivano-rechner: --brutto: keine Zahl: abc (Rechnung abgebrochen)\n");
}

// The README's batch through a pipe, with a bad line between: the good lines on stdout, the bad
// one on stderr, exit code 1.
TEST(Programmstart, BatchFromStdinReportsTheBadLineAndGoesOn) {
    const Programmlauf lauf =
        starten({"--stapel", "-", "--tsv", "kug"}, "name\tbrutto\tsteuerklasse\n"
                                                   "Meier\t2500\t1\n"
                                                   "Schulz\tx\t1\n"
                                                   "Krause\t3100,50\t4\n");
    EXPECT_EQ(lauf.rc, 1);
    // The gross pay appears twice in a row. For Krause the second field shows 3100, without the
    // cents, while the later one keeps 3100,5. Columns that the batch does not name hold their
    // defaults, such as 35 hours.
    EXPECT_EQ(lauf.aus, "Meier\t2500\t1\t0\t0\t15,5\t0\t0\t0\t0\tnein\t35\t1555,21\t35\t2500\t"
                        "1555,21\t0\t1555,21\t0\n"
                        "Krause\t3100\t4\t0\t0\t15,5\t0\t0\t0\t0\tnein\t35\t1833,55\t35\t3100,5\t"
                        "1833,55\t0\t1833,55\t0\n");
    EXPECT_TRUE(enthaelt(lauf.fehler, "Standardeingabe, Zeile 3, Spalte brutto: keine Zahl: x"))
        << lauf.fehler;
    // The total counts examples, without the header line.
    EXPECT_TRUE(enthaelt(lauf.fehler, "1 von 3 Beispielen nicht gerechnet")) << lauf.fehler;
}

// Appending to the program's files in a folder: header lines first, Windows-1252 and CR LF.
TEST(Programmstart, FolderGetsBothFilesAsTheWindowWritesThem) {
    Testordner ordner;
    const Programmlauf lauf = starten(
        {"--brutto", "3000", "--stundenreduktion", "10", "--steuerklasse", "1", "--kirchensteuer",
         "9", "--name", "Jürgen", "--dateien", ordner.pfad().string(), "--windows-1252"});
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "");

    const std::string kug = ganzeDatei(ordner.pfad() / "KUG.txt");
    const std::string abgaben = ganzeDatei(ordner.pfad() / "ABGABEN.txt");
    const std::vector<std::string> kugZeilen = zeilenDer(kug);
    const std::vector<std::string> abgabenZeilen = zeilenDer(abgaben);
    // Both sizes must hold before the lines are indexed below. They also guarantee the two bytes
    // that substr takes from the end of each file.
    ASSERT_EQ(kugZeilen.size(), 2u) << kug;
    ASSERT_EQ(abgabenZeilen.size(), 2u) << abgaben;
    // Two line feeds and two carriage returns for two lines: together with the ending, this rules
    // out a bare LF as well as a doubled CR.
    for (const std::string* datei : {&kug, &abgaben}) {
        EXPECT_EQ(datei->substr(datei->size() - 2), "\r\n");
        EXPECT_EQ(std::count(datei->begin(), datei->end(), '\n'), 2);
        EXPECT_EQ(std::count(datei->begin(), datei->end(), '\r'), 2);
    }
    // One byte E4 for "ä"; UTF-8 would have written two.
    EXPECT_TRUE(enthaelt(kugZeilen[0], "\tKinderfreibetr\xE4ge\t"));
    // The literal is split because a hex escape takes in every hex digit that follows, and "be"
    // would be read as part of it.
    EXPECT_TRUE(enthaelt(kugZeilen[0], "\t\xDC"
                                       "berweisungsbetrag\t"));

    // Values are looked up by their heading, so this also proves that header and data line up.
    const Exportsatz k(kugZeilen[0], kugZeilen[1]);
    ASSERT_EQ(k.daten().size(), 19u);
    EXPECT_EQ(k["Name"], "J\xFCrgen");
    EXPECT_EQ(k["Brutto"], std::to_string(musterrechnung::LSt_Brutto));
    EXPECT_EQ(k["reduziertes Bruttoeinkommen"], musterrechnung::BME_OUT_2);
    EXPECT_EQ(k["Kurzarbeitsgeld (KUG)"], musterrechnung::KUG_OUT);
    EXPECT_EQ(k["\xDC"
                "berweisungsbetrag"],
              musterrechnung::Ueberweisung);
    EXPECT_EQ(k["Nettoverlust durch Kurzarbeit"], musterrechnung::NETTOVERLUST);

    const Exportsatz a(abgabenZeilen[0], abgabenZeilen[1]);
    ASSERT_EQ(a.daten().size(), 10u);
    EXPECT_EQ(a["Netto"], musterrechnung::ETV_NETTO);
    // The indices follow the order of the deductions in the printed report: 0 is the wage tax, 1
    // the solidarity surcharge and 6, the last, the unemployment insurance.
    EXPECT_EQ(a["Lohnsteuer"], musterrechnung::abgaben[0]);
    EXPECT_EQ(a["Solidarit\xE4tszuschlag"], musterrechnung::abgaben[1]);
    EXPECT_EQ(a["Arbeitslosenversicherung"], musterrechnung::abgaben[6]);
}

} // namespace
