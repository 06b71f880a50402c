/*
 * Checks what is shown beside a calculation: the table of both wage-tax runs with their
 * differences, the allowance lines, the series over all cuts in hours and the line that names why
 * a run stopped. Most tests go through rechne, which first calculates and then derives the details
 * from the filled Rechnung and the returned state. The series tests call verlaufErmitteln directly
 * and compare its points with single calculations. Amounts are compared as the texts a user sees,
 * so cutting and decimal commas are part of what is tested.
 */
#include "berechnung/Details.h"
#include "export/Beispielsaetze.h"
#include "tests/support/Einstellungen.h"
#include "tests/support/Musterrechnung.h"
#include "tests/support/Rechnungseingabe.h"
#include "tests/support/Zeilenname.h"
#include "zahltext/Zahltext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brivano;

namespace {

// Runs the calculation as the window does, then asks for its details.
struct Gerechnet {
    // Holds the results after the run, including the figures of both wage-tax runs that the
    // details need.
    Rechnung r;
    // Describes the last wage-tax run, which in a complete calculation is the one for the reduced
    // gross.
    Abgaben abgaben;
    Rechenstand stand;
    Details d;
};

// The order matters: detailsErmitteln reads what BERECHNEN has left in g.r and g.stand. Both must
// also get the same settings and the same ost, or the details would describe another calculation.
// The Rechnung is taken by value, so the caller's copy stays as it was.
Gerechnet rechne(Rechnung r, const Steuereinstellungen& e, bool ost = false) {
    Gerechnet g{std::move(r), {}, {}, {}};
    g.stand = BERECHNEN(g.r, e, ost, g.abgaben);
    g.d = detailsErmitteln(g.r, g.stand, e, ost);
    return g;
}

// The column of one run as texts, from Lohnsteuer to Netto, without the gross line.
std::vector<std::string> spalte(const Details& d, std::string Abgabenzeile::*welche) {
    std::vector<std::string> werte;
    for (const Abgabenzeile& z : d.abgaben) {
        // The one-time payment is skipped as well, because its line is there only when such a
        // payment is set. The column thus has nine values either way, and expected lists keep
        // their positions.
        if (z.titel != "Brutto" && z.titel != "Einmalzahlung") {
            werte.push_back(z.*welche);
        }
    }
    return werte;
}

std::vector<std::string> titel(const Details& d) {
    std::vector<std::string> t;
    for (const Abgabenzeile& z : d.abgaben) {
        t.push_back(z.titel);
    }
    return t;
}

// Nine empty values for seven deductions, their sum and the net pay.
const std::vector<std::string> alleLeer(9, "");

} // namespace

// Without a cut both runs have the gross of 3000, so both headings name 35 hours and each
// difference is "0" rather than empty. The seven deductions add up to 1260,48, and 3000 − 1260,48
// = 1739,52.
TEST(Details, FullRunOf3000InClassOneWithChurchTax) {
    const Gerechnet g = rechne(rechnung("3000", "0"), einstellungen("1", "0", "9"));
    ASSERT_TRUE(g.d.vollstaendig);
    EXPECT_EQ(g.d.spalten, (std::vector<std::string>{"Brutto für 35 Stunden",
                                                     "Brutto für 35 Stunden", "Differenz"}));
    EXPECT_EQ(titel(g.d), (std::vector<std::string>{
                              "Brutto", "Lohnsteuer", "Solidaritätszuschlag", "Kirchensteuer",
                              "Rentenversicherung", "Krankenversicherung", "Pflegeversicherung",
                              "Arbeitslosenversicherung", "Summe der Abgaben", "Netto"}));
    EXPECT_EQ(g.d.abgaben[0].voll, "3000");
    EXPECT_EQ(spalte(g.d, &Abgabenzeile::voll),
              (std::vector<std::string>{"544,75", "29,96", "49,02", "298,5", "259,5", "36,75", "42",
                                        "1260,48", "1739,52"}));
    EXPECT_EQ(spalte(g.d, &Abgabenzeile::reduziert), spalte(g.d, &Abgabenzeile::voll))
        << "no cut: both runs alike";
    EXPECT_EQ(spalte(g.d, &Abgabenzeile::differenz), std::vector<std::string>(9, "0"));
}

// 3000 at 25 of 35 hours is 2142,857…, taxed as 2143. The table shows this whole-euro gross, so
// its difference is 857, and the differences of the sum and the net pay add up to it: 471,68 +
// 385,32 = 857.
TEST(Details, ReadmeExampleShowsBothRunsAndTheirDifference) {
    const auto e = einstellungen("1", "0", "9");
    const Gerechnet g = rechne(rechnung("3000", "10"), e);
    ASSERT_TRUE(g.d.vollstaendig);
    EXPECT_EQ(g.d.spalten, (std::vector<std::string>{"Brutto für 35 Stunden",
                                                     "Brutto für 25 Stunden", "Differenz"}));
    EXPECT_EQ(g.d.abgaben[0].voll, "3000");
    EXPECT_EQ(g.d.abgaben[0].reduziert, "2143");
    EXPECT_EQ(g.d.abgaben[0].differenz, "857");
    EXPECT_EQ(spalte(g.d, &Abgabenzeile::voll),
              (std::vector<std::string>{"544,75", "29,96", "49,02", "298,5", "259,5", "36,75", "42",
                                        "1260,48", "1739,52"}));
    // The README's deductions, then their sum and the net pay.
    std::vector<std::string> readme(musterrechnung::abgaben.begin(), musterrechnung::abgaben.end());
    // Completes the seven deductions to the nine values of a column; 2143 − 788,80 = 1354,20.
    readme.insert(readme.end(), {"788,8", musterrechnung::ETV_NETTO});
    EXPECT_EQ(spalte(g.d, &Abgabenzeile::reduziert), readme);
    EXPECT_EQ(spalte(g.d, &Abgabenzeile::differenz),
              (std::vector<std::string>{"253,09", "13,92", "22,77", "85,27", "74,13", "10,5", "12",
                                        "471,68", "385,32"}));

    // The record the export reads still holds the last run: the ABGABEN.txt line of the example
    // carries the reduced column.
    const std::vector<std::string> zeile = abgabenDaten(Beispiel{"", g.r, e, g.abgaben});
    // Position 0 is the name; gross and net come next, and the deductions start at position 3.
    EXPECT_EQ(zeile[1], "2143");
    EXPECT_EQ(zeile[2], "1354,2");
    // Compares up to the end of the record, which also fixes its length at ten. The + 7 leaves out
    // the sum and the net pay that were added to readme above, since the record has no such
    // columns after the deductions.
    EXPECT_EQ(std::vector<std::string>(zeile.begin() + 3, zeile.end()),
              std::vector<std::string>(readme.begin(), readme.begin() + 7));
}

// 2500 in class I with a cut of 1: taken in binary, three differences of cent amounts came out
// as 6,13999999999999, 0,859999999999999 and 0,990000000000002.
TEST(Details, DifferenceOfTwoCentAmountsIsShownToTheCent) {
    // The reduced gross of 2428,57 is taxed as 2429. The differences of sum and net pay, 36,76 and
    // 34,24, add up to the 71 between the two grosses.
    const Gerechnet g = rechne(rechnung("2500", "1"), einstellungen("1", "0"));
    ASSERT_TRUE(g.d.vollstaendig);
    EXPECT_EQ(spalte(g.d, &Abgabenzeile::voll),
              (std::vector<std::string>{"392,58", "21,59", "0", "248,75", "216,25", "30,62", "35",
                                        "944,79", "1555,21"}));
    EXPECT_EQ(spalte(g.d, &Abgabenzeile::reduziert),
              (std::vector<std::string>{"372", "20,46", "0", "241,69", "210,11", "29,76", "34,01",
                                        "908,03", "1520,97"}));
    EXPECT_EQ(spalte(g.d, &Abgabenzeile::differenz),
              (std::vector<std::string>{"20,58", "1,13", "0", "7,06", "6,14", "0,86", "0,99",
                                        "36,76", "34,24"}));
}

// Over a spread of grosses, classes and cuts no difference has more than two decimals.
TEST(Details, NoDifferenceCarriesMoreThanCents) {
    for (const char* klasse : {"1", "2", "3", "4", "5", "6"}) {
        // From 800 to 5990 in steps of 173 there are 31 grosses; with six classes and four cuts
        // that makes 744 calculations.
        for (int brutto = 800; brutto <= 6000; brutto += 173) {
            for (const char* reduktion : {"1", "7", "18", "30"}) {
                const std::string b = std::to_string(brutto) + ",37";
                const Gerechnet g = rechne(rechnung(b.c_str(), reduktion), einstellungen(klasse));
                for (const Abgabenzeile& z : g.d.abgaben) {
                    const std::size_t komma = z.differenz.find(',');
                    // The subtraction counts the comma and the decimals: "6,14" gives 4 − 1 = 3
                    // and passes, "0,859999999999999" gives 16 and fails. A text without a comma
                    // is a whole number and passes.
                    EXPECT_TRUE(komma == std::string::npos || z.differenz.size() - komma <= 3)
                        << b << " class " << klasse << " cut " << reduktion << ": " << z.titel
                        << " " << z.differenz;
                }
            }
        }
    }
}

TEST(Details, AllowanceLinesNameTheRateAndBothShares) {
    // 2500 at 40 hours with a cut of 24 leaves 1000: both shares stand in the allowance
    // engine's table (936,498 and 466,254 in class I without children).
    const Gerechnet g = rechne(rechnung("2500", "24", false), einstellungen("1", "0"));
    ASSERT_TRUE(g.d.vollstaendig);
    // Asserted before the lines are read by index; fewer than four would make those accesses
    // undefined.
    ASSERT_EQ(g.d.leistung.size(), 4u);
    EXPECT_EQ(g.d.leistung[0].titel, "Leistungssatz");
    EXPECT_EQ(g.d.leistung[0].wert, "60 % (kein Kinderfreibetrag)");
    EXPECT_EQ(g.d.leistung[1].titel, "Leistungssatz × Pauschalnetto für 40 Stunden");
    EXPECT_EQ(g.d.leistung[1].wert, "936,49");
    EXPECT_EQ(g.d.leistung[2].titel, "Leistungssatz × Pauschalnetto für 16 Stunden");
    EXPECT_EQ(g.d.leistung[2].wert, "466,25");
    EXPECT_EQ(g.d.leistung[3].titel, "KUG (Nettobetrag) = Differenz");
    // The difference of the two cut shares: 936,49 − 466,25 = 470,24.
    EXPECT_EQ(g.d.leistung[3].wert, "470,24");
}

// Half an allowance is enough for 67 %; its size appears in the text but does not raise the rate
// further. Without a cut in hours both shares are equal, here 1232,02, and the allowance is 0.
TEST(Details, AnyChildAllowanceGivesTheHigherRate) {
    const Gerechnet halb = rechne(rechnung("2500", "0"), einstellungen("4", "0,5"));
    EXPECT_EQ(halb.d.leistung[0].wert, "67 % (Kinderfreibetrag 0,5)");
    EXPECT_EQ(halb.d.leistung[1].wert, "1045,75");
    const Gerechnet eins = rechne(rechnung("2500", "0"), einstellungen("3", "1"));
    EXPECT_EQ(eins.d.leistung[0].wert, "67 % (Kinderfreibetrag 1)");
    EXPECT_EQ(eins.d.leistung[1].wert, "1232,02");
    EXPECT_EQ(eins.d.leistung[2].wert, "1232,02");
    EXPECT_EQ(eins.d.leistung[3].wert, "0");
}

TEST(Details, PrivateInsuranceAndAOneTimePaymentShowInTheTable) {
    auto e = einstellungen("1", "0", "9");
    e.Einmal = "2000";
    const Gerechnet g = rechne(rechnung("3000", "0"), e);
    ASSERT_TRUE(g.d.vollstaendig);
    // The payment takes position 1, right after the gross, and moves the lines below it down by
    // one.
    ASSERT_EQ(g.d.abgaben[1].titel, "Einmalzahlung");
    EXPECT_EQ(g.d.abgaben[1].voll, "2000");
    // Each run is charged on its gross plus the payment, here 5000 in both: 9,95 % gives the
    // 497,50 of pension insurance, and 5000 − 2421,21 leaves the net pay of 2578,79.
    EXPECT_EQ(g.d.abgaben[1].reduziert, "2000");
    // The wage-tax engine's worked example with a one-time payment of 2000.
    EXPECT_EQ(spalte(g.d, &Abgabenzeile::voll),
              (std::vector<std::string>{"1187,75", "65,32", "106,89", "497,5", "432,5", "61,25",
                                        "70", "2421,21", "2578,79"}));

    // Must be reset before the private case: with the payment's line still in the table, the
    // insurance would stand at position 6 instead of 5.
    e.Einmal = "0";
    e.KV = false;
    e.KV_Beitrag = "300";
    const Gerechnet privat = rechne(rechnung("3000", "0"), e);
    ASSERT_TRUE(privat.d.vollstaendig);
    EXPECT_EQ(privat.d.abgaben[5].titel, "Eigenanteil an privatKV");
}

// A stopped run still gives a table with all its lines, but with empty values instead of zeros, so
// that nothing looks like a calculated amount.
TEST(Details, StoppedCalculationShowsWhatItReached) {
    // A gross beyond 16 bits stops at the first wage-tax run: the allowance stands, the table
    // stays empty.
    const Gerechnet gross = rechne(rechnung("40000", "5"), einstellungen("1", "0"));
    EXPECT_FALSE(gross.d.vollstaendig);
    EXPECT_EQ(spalte(gross.d, &Abgabenzeile::voll), alleLeer);
    EXPECT_EQ(spalte(gross.d, &Abgabenzeile::reduziert), alleLeer);
    EXPECT_EQ(spalte(gross.d, &Abgabenzeile::differenz), alleLeer);
    EXPECT_EQ(gross.d.leistung[0].wert, "60 % (kein Kinderfreibetrag)");
    EXPECT_FALSE(gross.d.leistung[1].wert.empty());
    EXPECT_FALSE(gross.d.leistung[3].wert.empty());

    const Gerechnet text = rechne(rechnung("zwei", "5"), einstellungen("1", "0"));
    EXPECT_FALSE(text.d.vollstaendig);
    EXPECT_EQ(spalte(text.d, &Abgabenzeile::voll), alleLeer);
    EXPECT_EQ(text.d.leistung[0].wert, "60 % (kein Kinderfreibetrag)")
        << "the rate follows from the settings alone";
    for (std::size_t i = 1; i < text.d.leistung.size(); ++i) {
        EXPECT_EQ(text.d.leistung[i].wert, "") << text.d.leistung[i].titel;
    }
    // The series has a point for each cut from 0 to 35 even when none can be calculated. Each of
    // those points is marked incomplete and has empty fields.
    ASSERT_EQ(text.d.verlauf.size(), 36u);
    for (const Verlaufspunkt& p : text.d.verlauf) {
        EXPECT_FALSE(p.vollstaendig);
        EXPECT_EQ(p.felder.Ueberweisung, "");
    }

    // Right after start the child allowances have no selection: no rate can be named.
    const Gerechnet start = rechne(rechnung("0", "0"), einstellungen("3", ""));
    EXPECT_EQ(start.d.leistung[0].wert, "");
}

TEST(Details, HoursComeFromTheCalculationNotFromTheWindowsCount) {
    // Switching to 40 hours calculates before the window counts the hours still worked anew.
    Rechnung r = rechnung("2500", "0", false);
    // A leftover from the 35-hour week. The details must not take it over but work out 40 − 0 = 40
    // from the regular hours and the cut.
    r.Reststunden = 35;
    const Gerechnet g = rechne(r, einstellungen("1", "0"));
    EXPECT_EQ(g.d.Regelarbeitszeit, 40);
    EXPECT_EQ(g.d.Reststunden, 40);
    EXPECT_EQ(g.d.spalten[1], "Brutto für 40 Stunden");
    // Cuts from 0 to 40 hours give 41 points.
    EXPECT_EQ(g.d.verlauf.size(), 41u);
}

TEST(Verlauf, ReadmeExampleAtItsCut) {
    const std::vector<Verlaufspunkt> v =
        verlaufErmitteln(rechnung("3000", "10"), einstellungen("1", "0", "9"), false);
    ASSERT_EQ(v.size(), 36u);
    // A point's index is its cut in hours. The series starts at 0 whatever cut the given Rechnung
    // holds, here 10.
    const Verlaufspunkt& p = v[10];
    EXPECT_EQ(p.Stundenreduktion, 10);
    EXPECT_EQ(p.Reststunden, 25);
    ASSERT_TRUE(p.vollstaendig);
    EXPECT_EQ(p.felder.BME_OUT_2, "2142,85");
    EXPECT_EQ(p.felder.KUG_OUT, "246,96");
    EXPECT_EQ(p.felder.ETV_NETTO, "1354,2");
    EXPECT_EQ(p.felder.VOLL_NETTO, "1739,52");
    // Net pay plus allowance, 1354,20 + 246,96 = 1601,16; the loss in the next line is 1739,52 −
    // 1601,16 = 138,36.
    EXPECT_EQ(p.felder.Ueberweisung, "1601,16");
    EXPECT_EQ(p.felder.NETTOVERLUST, "138,36");
    // No hours worked: the net pay of a gross of 0.
    EXPECT_EQ(v[35].felder.BME_OUT_2, "0");
    EXPECT_EQ(v[35].felder.ETV_NETTO, "0");
    EXPECT_EQ(v[35].Reststunden, 0);
}

// A chart draws the values of the fields, which the flow knows from writing them: exactly what
// reading the texts gives.
TEST(Verlauf, PointsCarryTheValuesOfTheirFields) {
    const std::vector<Verlaufspunkt> v =
        verlaufErmitteln(rechnung("3000", "10"), einstellungen("1", "0", "9"), false);
    ASSERT_EQ(v.size(), 36u);
    const Ergebniswerte& w = v[10].werte;
    // Compared exactly and without tolerance: the value must be the very double nearest to the
    // decimal text, not the result of a subtraction that is off in its last bits.
    EXPECT_EQ(w.KUG_OUT, 246.96);
    EXPECT_EQ(w.ETV_NETTO, 1354.2);
    EXPECT_EQ(w.VOLL_NETTO, 1739.52);
    EXPECT_EQ(w.Ueberweisung, 1601.16);
    EXPECT_EQ(v[35].werte.ETV_NETTO, 0);
}

struct Verlaufsfall {
    const char* name;
    const char* brutto;
    // Chooses between 35 and 40 regular hours and with that the number of points.
    bool stunden35;
    const char* klasse;
    const char* kindfrei;
    const char* kirche;
    bool ost;
    // Switches to private insurance with the fixed premium of 280 that the test sets.
    bool privat;
};

class VerlaufJedeStunde : public testing::TestWithParam<Verlaufsfall> {};

// Compares each point of the series with a calculation of its own for the same cut. The series may
// reuse the figures of the full gross, and this test makes sure that such a saving changes no
// text.
TEST_P(VerlaufJedeStunde, NoCutPaysTheFullNetAndEveryCutEqualsASingleCalculation) {
    const Verlaufsfall& f = GetParam();
    auto e = einstellungen(f.klasse, f.kindfrei, f.kirche);
    if (f.privat) {
        e.KV = false;
        e.KV_Beitrag = "280";
    }
    const Rechnung basis = rechnung(f.brutto, "0", f.stunden35);
    const std::vector<Verlaufspunkt> v = verlaufErmitteln(basis, e, f.ost);
    const int N = f.stunden35 ? 35 : 40;
    // Asserted, since the loop below reads v up to index N.
    ASSERT_EQ(v.size(), static_cast<std::size_t>(N + 1));

    ASSERT_TRUE(v[0].vollstaendig);
    EXPECT_EQ(v[0].felder.KUG_OUT, "0");
    // Without a cut there is no allowance and the reduced run equals the full one, so the transfer
    // is the full net pay to the last digit.
    EXPECT_EQ(v[0].felder.Ueberweisung, v[0].felder.VOLL_NETTO);

    for (int c = 0; c <= N; ++c) {
        // A fresh Rechnung and fresh Abgaben for each cut, so no result of an earlier cut can slip
        // into the comparison.
        Rechnung einzeln = rechnung(f.brutto, std::to_string(c).c_str(), f.stunden35);
        Abgaben a;
        ASSERT_EQ(BERECHNEN(einzeln, e, f.ost, a).schritte, alleSchritte) << "cut " << c;
        const Verlaufspunkt& p = v[static_cast<std::size_t>(c)];
        EXPECT_EQ(p.Stundenreduktion, c);
        EXPECT_EQ(p.Reststunden, N - c);
        EXPECT_TRUE(p.vollstaendig);
        EXPECT_EQ(p.felder.BME_OUT_2, einzeln.felder.BME_OUT_2) << "cut " << c;
        EXPECT_EQ(p.felder.KUG_OUT, einzeln.felder.KUG_OUT) << "cut " << c;
        EXPECT_EQ(p.felder.VOLL_NETTO, einzeln.felder.VOLL_NETTO) << "cut " << c;
        EXPECT_EQ(p.felder.ETV_NETTO, einzeln.felder.ETV_NETTO) << "cut " << c;
        EXPECT_EQ(p.felder.Ueberweisung, einzeln.felder.Ueberweisung) << "cut " << c;
        EXPECT_EQ(p.felder.NETTOVERLUST, einzeln.felder.NETTOVERLUST) << "cut " << c;
    }
}

// Each row must be calculable at every cut, from none to all hours, because the test asserts
// complete runs throughout. The gross of 9 adds amounts with one digit before the comma, which
// keep more than two decimals.
INSTANTIATE_TEST_SUITE_P(
    Verlauf, VerlaufJedeStunde,
    testing::Values(
        Verlaufsfall{"ReadmeExample", "3000", true, "1", "0", "9", false, false},
        Verlaufsfall{"FortyHoursClassThreeWithChild", "2500", false, "3", "1", "0", false, false},
        Verlaufsfall{"CentsAboveTheEastCeiling", "5123,45", true, "4", "0,5", "8", true, false},
        Verlaufsfall{"SmallGrossOneDigitBeforeTheComma", "9", true, "6", "0", "0", false, false},
        Verlaufsfall{"PrivateInsuranceClassFive", "1800,99", false, "5", "0", "9", false, true}),
    Zeilenname{});

// Two runs share one store: the first, without a cut, fills it with the figures of the full gross,
// and the second, with a cut of 10, uses them. Gross, settings and ost have to be the same in both
// runs, since the stored figures belong to them.
TEST(Verlauf, KeptFullGrossFiguresGiveTheSameCalculation) {
    const auto e = einstellungen("1", "0", "9");
    Rechenvorrat vorrat;
    vorrat.vollzeit.emplace();
    Rechnung erste = rechnung("3000", "0");
    Abgaben a;
    ASSERT_EQ(BERECHNEN(erste, e, false, a, &vorrat).schritte, alleSchritte);
    // Shows that the first run really filled the store; otherwise the second could pass simply by
    // calculating everything itself.
    ASSERT_TRUE(vorrat.vollzeit->gefuellt);

    Rechnung mit = rechnung("3000", "10");
    Abgaben abgabenMit;
    ASSERT_EQ(BERECHNEN(mit, e, false, abgabenMit, &vorrat).schritte, alleSchritte);
    EXPECT_EQ(mit.felder.VOLL_NETTO, "1739,52");
    EXPECT_EQ(mit.felder.Ueberweisung, "1601,16");
    EXPECT_EQ(mit.LSt_Brutto, 2143);
    // LSt_Netto is not cut to cents, so it is compared as text, which drops the binary remainder.
    EXPECT_EQ(zahlZuText(mit.LSt_Netto), "1354,2");
    EXPECT_EQ(abgabenMit.Lohnsteuer, 291.66) << "the record holds the last run";
    // The figures of the full run must reach the second Rechnung too, even when they come from the
    // store, because the details read them there.
    EXPECT_EQ(mit.zwischen.voll.Brutto, 3000);
    EXPECT_EQ(mit.zwischen.voll.abgaben.Lohnsteuer, 544.75);
    EXPECT_EQ(mit.zwischen.reduziert.abgaben.Krankenversicherung, 185.37);
}

struct Abbruchfall {
    const char* name;
    const char* brutto;
    const char* reduktion;
    // A plain function pointer, so the lambdas in the table may not capture anything.
    void (*aendern)(Steuereinstellungen&);
    // The expected line; an empty text stands for a calculation that completes.
    const char* zeile;
};

class DetailsAbbruch : public testing::TestWithParam<Abbruchfall> {};

TEST_P(DetailsAbbruch, OneLineNamesTheInputThatStoppedIt) {
    const Abbruchfall& f = GetParam();
    auto e = einstellungen("1", "0", "9");
    // Applied on top of settings that calculate without trouble, so the changed setting is the
    // only one of them that can stop the run.
    f.aendern(e);
    Rechnung r;
    r.Bruttomonatsentgelt = f.brutto;
    r.Stundenreduktion = f.reduktion;
    const Gerechnet g = rechne(r, e);
    // Ties the two results together: the details are complete exactly when no line is expected.
    EXPECT_EQ(g.d.vollstaendig, std::string(f.zeile).empty());
    EXPECT_EQ(g.d.abbruch, f.zeile);
}

// Both strings stand at namespace scope because the table keeps only pointers to their characters.
// This one still fits a double and is reported as too large to calculate with; the next does not
// fit one and is reported as out of range.
const std::string riesig = "1" + std::string(307, '0');  // 1e307: a hundredfold overflows
const std::string zuGross = "1" + std::string(320, '0'); // beyond any double

// The wording depends on the input and the reason: an empty gross is missing, letters are no
// number, and a list without a selection is not chosen. For the gross of 40000 the cut of 10 would
// leave 28571, which is in range, so it is the full gross that stops the run.
INSTANTIATE_TEST_SUITE_P(
    Details, DetailsAbbruch,
    testing::Values(
        Abbruchfall{"Complete", "3000", "10", [](Steuereinstellungen&) {}, ""},
        Abbruchfall{"GrossOfLetters", "zwei", "10", [](Steuereinstellungen&) {},
                    "Rechnung abgebrochen: Bruttomonatsentgelt ist keine Zahl"},
        Abbruchfall{"EmptyGross", "", "10", [](Steuereinstellungen&) {},
                    "Rechnung abgebrochen: Bruttomonatsentgelt fehlt"},
        Abbruchfall{"GrossBeyondSixteenBits", "40000", "10", [](Steuereinstellungen&) {},
                    "Rechnung abgebrochen: Bruttomonatsentgelt liegt außerhalb von -32768 bis "
                    "32767"},
        Abbruchfall{"GrossBeyondAnyDouble", zuGross.c_str(), "10", [](Steuereinstellungen&) {},
                    "Rechnung abgebrochen: Bruttomonatsentgelt liegt außerhalb von -32768 bis "
                    "32767"},
        Abbruchfall{"GrossThatOverflows", riesig.c_str(), "10", [](Steuereinstellungen&) {},
                    "Rechnung abgebrochen: Bruttomonatsentgelt ist zu groß zum Rechnen"},
        Abbruchfall{"NoHoursCutChosen", "3000", "", [](Steuereinstellungen&) {},
                    "Rechnung abgebrochen: Stundenreduktion ist nicht gewählt"},
        Abbruchfall{"PrivateInsuranceWithItsHint", "3000", "10",
                    [](Steuereinstellungen& e) { e.KV = false; },
                    "Rechnung abgebrochen: privater KV-Beitrag fehlt"},
        Abbruchfall{"PrivatePremiumOfLetters", "3000", "10",
                    [](Steuereinstellungen& e) {
                        // The premium counts only for private insurance; with KV left on, the text
                        // below would not stop anything.
                        e.KV = false;
                        // Letters are reported as no number, while the untouched hint in the case
                        // above is reported as a missing premium.
                        e.KV_Beitrag = "viel";
                    },
                    "Rechnung abgebrochen: privater KV-Beitrag ist keine Zahl"},
        Abbruchfall{"AllowanceBeyondSixteenBits", "3000", "10",
                    [](Steuereinstellungen& e) { e.Freibetrag = "40000"; },
                    "Rechnung abgebrochen: Eingetragener Freibetrag liegt außerhalb von -32768 bis "
                    "32767"},
        Abbruchfall{"EarlierPaymentsOfLetters", "3000", "10",
                    [](Steuereinstellungen& e) { e.Summe_Einmal = "x"; },
                    "Rechnung abgebrochen: bisherige Einmalzahlungen sind keine Zahl"},
        Abbruchfall{"ClassSeven", "3000", "10",
                    [](Steuereinstellungen& e) { e.Steuerklasse = "7"; },
                    "Rechnung abgebrochen: Steuerklasse liegt außerhalb von 1 bis 6"},
        Abbruchfall{"ChildAllowancesNotChosenYet", "0", "0",
                    [](Steuereinstellungen& e) { e.Kindfrei = ""; },
                    "Rechnung abgebrochen: Kinderfreibetrag ist nicht gewählt"}),
    Zeilenname{});
