/*
 * Drives the state behind the calculation page: entries go in as texts through its setters, and
 * the tests read back result fields, captions and enabled flags without a separate call to
 * calculate. Several tests start from the figures of readmeBeispiel, each on a Seitenzustand of
 * its own, so nothing carries over between them. The last two hand whole lists to listeRechnen and
 * check its counts, refused rows, sums and output lines.
 */
#include "seite/Seitenzustand.h"
#include "seite/Liste.h"

#include "beispiel/Eingabe.h"

#include <gtest/gtest.h>

#include <string>

using namespace brivano;
using namespace brivano::seite;

namespace {

// The README's example: 3000 at 35 hours cut by 10, class I, church tax 9 %.
void readmeBeispiel(Seitenzustand& z) {
    // The 35 regular hours are not entered here; they come from the start state, so another start
    // value would shift the figures expected below.
    z.einstellung("steuerklasse", "1");
    z.einstellung("kirchensteuer", "9");
    z.stundenreduktion("10");
    z.brutto("3000");
}

TEST(Seitenzustand, OpensWithTheFiguresOfTheStartValues) {
    const Seitenzustand z;
    EXPECT_TRUE(z.stand().vollstaendig());
    EXPECT_EQ(z.rechnung().felder.BME_OUT_2, "0");
    EXPECT_EQ(z.rechnung().felder.NETTOVERLUST, "0");
    EXPECT_EQ(z.einstellungen().Steuerklasse, "3");
    EXPECT_EQ(z.bruttoRestTitel(), "Brutto für 35 Stunden");
    EXPECT_EQ(z.nettoVollTitel(), "Netto für 35 Stunden");
    EXPECT_FALSE(z.kvBeitragAktiv());
    EXPECT_TRUE(z.pflegezuAktiv());
}

TEST(Seitenzustand, TheReadmeExampleShowsItsFieldsAndCaptions) {
    Seitenzustand z;
    readmeBeispiel(z);
    const Ergebnisfelder& f = z.rechnung().felder;
    // 3000 * 25 / 35 is 2142,857..., and the text is cut after the second decimal, not rounded.
    EXPECT_EQ(f.BME_OUT_2, "2142,85");
    EXPECT_EQ(f.KUG_OUT, "246,96");
    EXPECT_EQ(f.VOLL_NETTO, "1739,52");
    EXPECT_EQ(f.ETV_NETTO, "1354,2");
    // The amount paid out is 246,96 + 1354,2 = 1601,16, and the loss is 1739,52 - 1601,16 =
    // 138,36.
    EXPECT_EQ(f.Ueberweisung, "1601,16");
    EXPECT_EQ(f.NETTOVERLUST, "138,36");
    // The wage-tax run takes whole euros, so 2142,85 enters it as 2143.
    EXPECT_EQ(z.rechnung().LSt_Brutto, 2143);
    EXPECT_EQ(z.bruttoRestTitel(), "Brutto für 25 Stunden");
    EXPECT_EQ(z.nettoRestTitel(), "Netto für 25 Stunden");
    EXPECT_EQ(z.nettoVollTitel(), "Netto für 35 Stunden");
}

TEST(Seitenzustand, FortyHoursResetTheCutAndNameFortyHours) {
    Seitenzustand z;
    readmeBeispiel(z);
    z.regelarbeitszeit(40);
    EXPECT_EQ(z.rechnung().Stundenreduktion, "0");
    EXPECT_EQ(z.rechnung().Reststunden, 40);
    EXPECT_EQ(z.nettoVollTitel(), "Netto für 40 Stunden");
    // With no hours cut the reduced gross equals the full 3000, which leaves no allowance to pay.
    EXPECT_EQ(z.rechnung().felder.BME_OUT_2, "3000");
    EXPECT_EQ(z.rechnung().felder.KUG_OUT, "0");
    // A cut of 10 of 40 hours names 30 hours; the regular hours stay in their caption.
    z.stundenreduktion("10");
    EXPECT_EQ(z.nettoRestTitel(), "Netto für 30 Stunden");
    EXPECT_EQ(z.nettoVollTitel(), "Netto für 40 Stunden");
    // An entry the list does not hold changes nothing.
    z.stundenreduktion("41");
    EXPECT_EQ(z.rechnung().Stundenreduktion, "10");
}

TEST(Seitenzustand, SaxonySelectsEastAndWestSwitchesItOff) {
    Seitenzustand z;
    z.einstellung("sachsen", "1");
    EXPECT_TRUE(z.ost());
    // Choosing the East again must leave the Saxony mark alone; only the change to the West clears
    // it.
    z.grenze(true);
    EXPECT_TRUE(z.einstellungen().Sachsen);
    z.grenze(false);
    EXPECT_FALSE(z.einstellungen().Sachsen);
    EXPECT_FALSE(z.ost());
}

TEST(Seitenzustand, AmountsPassTheDialogsCheck) {
    Seitenzustand z;
    // The kept value is compared as text: "007" keeps its zeros, while an amount such as "0,5"
    // falls back to "0".
    for (const auto& [getippt, bleibt] : {std::pair{"", "0"},
                                          {"0,5", "0"},
                                          {"-", "0"},
                                          {"1,5", "1,5"},
                                          {"-3", "-3"},
                                          {"007", "007"}}) {
        z.einstellung("einmalzahlung", getippt);
        EXPECT_EQ(z.einstellungen().Einmal, bleibt) << getippt;
    }
    EXPECT_FALSE(z.einstellung("unbekannt", "1"));
}

TEST(Seitenzustand, HalfAChildAllowanceDisablesTheAgeAndKeepsItsMark) {
    Seitenzustand z;
    z.einstellung("kinderfreibetrag", "0,5");
    EXPECT_FALSE(z.pflegezuAktiv());
    EXPECT_TRUE(z.einstellungen().Pflegezu);
    z.einstellung("kinderfreibetrag", "0");
    EXPECT_TRUE(z.pflegezuAktiv());
}

TEST(Seitenzustand, PrivateInsuranceWithoutAPremiumStopsAtTheWageTaxRun) {
    Seitenzustand z;
    readmeBeispiel(z);
    z.einstellung("kv", "0");
    EXPECT_TRUE(z.kvBeitragAktiv());
    // ASSERT ends the test here if no cause is set, because the next line dereferences it.
    ASSERT_TRUE(z.stand().ursache);
    EXPECT_EQ(z.stand().ursache->eingabe(), Eingabe::KV_Beitrag);
    // The allowance is computed before the wage tax, so it stays filled while the full net is
    // empty.
    EXPECT_EQ(z.rechnung().felder.KUG_OUT, "246,96");
    EXPECT_EQ(z.rechnung().felder.VOLL_NETTO, "");
}

TEST(Seitenzustand, TypedAmountPaidOutStaysUntilTheNextCalculation) {
    Seitenzustand z;
    readmeBeispiel(z);
    z.ueberweisung("1234,5");
    EXPECT_EQ(z.rechnung().felder.Ueberweisung, "1234,5");
    // Entering the same gross again is enough to recalculate and replace the typed amount.
    z.brutto("3000");
    EXPECT_EQ(z.rechnung().felder.Ueberweisung, "1601,16");
}

TEST(Liste, CsvRowsGiveTheBatchsLinesFailedRowsAndSumsInCents) {
    const Listenergebnis e =
        listeRechnen("name;brutto;stundenreduktion;steuerklasse;kirchensteuer\n"
                     "A;3000;10;1;9\nB;abc;5;3;0\nC;3000;10;1;9\n",
                     startzustand(), Dateiformat{false});
    EXPECT_EQ(e.kopffehler, "");
    EXPECT_EQ(e.gerechnet, 2u);
    ASSERT_EQ(e.fehler.size(), 1u);
    EXPECT_EQ(e.fehler[0].zeile, 3u);
    EXPECT_EQ(e.fehler[0].spalte, "brutto");
    // Rows A and C each add 246,96, held as 24696 cents; the refused row B adds nothing.
    EXPECT_EQ(e.KUG_OUT, 2 * 24696);
    EXPECT_EQ(e.Ueberweisung, 2 * 160116);
    EXPECT_TRUE(e.kug.starts_with("A\t2143\t1\t0\t9\t15,5\t")) << e.kug;
    EXPECT_TRUE(e.abgaben.starts_with("A\t2143\t1354,2\t291,66\t16,04\t26,25\t")) << e.abgaben;
}

TEST(Liste, AnUnknownColumnOrAWorkbookComputesNothing) {
    EXPECT_EQ(listeRechnen("name\tgehalt\nA\t3000\n", startzustand(), {}).kopffehler,
              "Zeile 1, Spalte 2: unbekannter Spaltenname \"gehalt\"");
    const Listenergebnis mappe =
        listeRechnen(std::string("PK\x03\x04", 4) + "rest", startzustand(), {});
    EXPECT_EQ(mappe.gerechnet, 0u);
    EXPECT_NE(mappe.kopffehler.find("Arbeitsmappen"), std::string::npos);
}

} // namespace
