/*
 * Runs BERECHNEN on worked examples, edge inputs and random ones, and checks the result texts, the
 * numbers kept in the Rechnung, the deductions and the reported progress. A call reads its inputs
 * from a Rechnung and the settings, writes into that same Rechnung and the Abgaben passed to it,
 * and returns the step reached plus, on a stop, the cause. Fixed cases pin single figures, the
 * parameterised suite pins which step stops and which input it names, and the random test compares
 * whole results with feldrechnung::berechnen. Because calls write in place, a second call on the
 * same objects also shows what a stopped run leaves behind.
 */
#include "berechnung/Berechnung.h"
#include "Druck.h"
#include "tests/support/Bitgleich.h"
#include "tests/support/Einstellungen.h"
#include "tests/support/Feldrechnung.h"
#include "tests/support/Musterrechnung.h"
#include "tests/support/Rechnungseingabe.h"
#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>

using namespace brivano;

TEST(BERECHNEN, WorkedExampleFollowsTheTwelveSteps) {
    Rechnung r = rechnung("2500", "5");
    Abgaben a;
    ASSERT_EQ(BERECHNEN(r, einstellungen("1", "0", "9"), false, a).schritte, alleSchritte);

    // Without a third argument rechnung() gives the 35-hour week, so a cut of 5 leaves 30 hours:
    // 2500 × 30 / 35 = 2142,857…, shown cut to 2142,85.
    EXPECT_EQ(r.Regelarbeitszeit, 35);
    EXPECT_EQ(r.felder.BME_OUT_2, "2142,85");
    // KUG_Satz of 2500 is 936,498, cut 936,49. The second allowance call sees the reduced gross
    // uncut (2142,857…, assessed as 2140: 830,214, cut 830,21); the wage-tax run sees 2143.
    EXPECT_EQ(r.felder.Pausch_Netto, "936,49");
    // The allowance is the difference of the two cut amounts: 936,49 − 830,21 = 106,28.
    EXPECT_EQ(r.felder.KUG_OUT, "106,28");
    EXPECT_EQ(r.felder.VOLL_NETTO, "1519,88");
    EXPECT_EQ(r.felder.ETV_NETTO, "1354,2");
    // Whole euros by rounding, not by cutting: 2142,857… becomes 2143 although the field shows
    // 2142,85.
    EXPECT_EQ(r.LSt_Brutto, 2143);
    EXPECT_EQ(r.LSt_Netto, 1354.1999999999998) << "the net pay as the run left it, uncut";
    EXPECT_EQ(a.Lohnsteuer, 291.66) << "Abgaben describe the reduced run, not the 392,58 of 2500";
    // Net pay of the reduced run plus allowance: 1354,2 + 106,28.
    EXPECT_EQ(r.felder.Ueberweisung, "1460,48");
    // 1519,88 − 1460,48 is held as 59,4000000000001: the cut leaves the trailing zero.
    EXPECT_EQ(r.felder.NETTOVERLUST, "59,40");
}

// The README's example, field by field and with the deductions of the reduced run.
TEST(BERECHNEN, ExampleOfTheReadme) {
    Rechnung r = rechnung(musterrechnung::brutto, musterrechnung::stundenreduktion);
    Abgaben a;
    ASSERT_EQ(BERECHNEN(r, musterrechnung::einstellungen(), false, a).schritte, alleSchritte);
    EXPECT_EQ(r.felder.BME_OUT_2, musterrechnung::BME_OUT_2);
    EXPECT_EQ(r.felder.Pausch_Netto, musterrechnung::Pausch_Netto);
    EXPECT_EQ(r.felder.KUG_OUT, musterrechnung::KUG_OUT);
    EXPECT_EQ(r.felder.VOLL_NETTO, musterrechnung::VOLL_NETTO);
    EXPECT_EQ(r.felder.ETV_NETTO, musterrechnung::ETV_NETTO);
    EXPECT_EQ(r.felder.Ueberweisung, musterrechnung::Ueberweisung);
    EXPECT_EQ(r.felder.NETTOVERLUST, musterrechnung::NETTOVERLUST);
    EXPECT_EQ(r.LSt_Brutto, musterrechnung::LSt_Brutto);
    // LSt_Netto is an uncut double, so it is compared through fifteen significant digits;
    // 1354.1999999999998, for instance, prints as 1354,2 and would fail a direct comparison with
    // that figure.
    EXPECT_EQ(g15Komma(r.LSt_Netto), musterrechnung::ETV_NETTO);
    EXPECT_EQ(abzuege(a), texte(musterrechnung::abgaben));
}

// 9 × 30 / 35 is 7,714…, and the text keeps all its decimals where 2142,857… loses them. The final
// 72 comes from double arithmetic, as 54/7 itself ends in 71 at fifteen digits; reordering the
// operations can change this text. For the wage tax the amount rounds to 8.
TEST(BERECHNEN, OneDigitBeforeTheCommaIsNeverCut) {
    Rechnung r = rechnung("9", "5");
    Abgaben a;
    ASSERT_EQ(BERECHNEN(r, einstellungen(), false, a).schritte, alleSchritte);
    EXPECT_EQ(r.felder.BME_OUT_2, "7,71428571428572");
    EXPECT_EQ(r.LSt_Brutto, 8);
}

// The false selects the 40-hour week. With nothing cut, both grosses are the same, so allowance
// and loss come out as a plain 0 and not as an empty text, which would mean a step that was not
// reached.
TEST(BERECHNEN, NoCutGivesNoAllowanceAndNoLoss) {
    Rechnung r = rechnung("2500,5", "0", false);
    Abgaben a;
    ASSERT_EQ(BERECHNEN(r, einstellungen(), false, a).schritte, alleSchritte);
    EXPECT_EQ(r.Regelarbeitszeit, 40);
    EXPECT_EQ(r.Arbeitszeitanteil, 100);
    EXPECT_EQ(r.felder.BME_OUT_2, "2500,5");
    EXPECT_EQ(r.felder.KUG_OUT, "0");
    EXPECT_EQ(r.felder.NETTOVERLUST, "0");
    EXPECT_EQ(r.LSt_Brutto, 2500) << "2500,5 rounds half to even";
}

// All 40 of 40 hours are cut, so the reduced gross is 0. That is a valid input: the run must pass
// through every step and write 0 rather than stop.
TEST(BERECHNEN, FullCutLeavesTheNetPayOfNothing) {
    Rechnung r = rechnung("3000", "40", false);
    Abgaben a;
    ASSERT_EQ(BERECHNEN(r, einstellungen(), false, a).schritte, alleSchritte);
    EXPECT_EQ(r.felder.BME_OUT_2, "0");
    EXPECT_EQ(r.felder.ETV_NETTO, "0");
    EXPECT_EQ(r.LSt_Brutto, 0);
}

// One Rechnung and one Abgaben go through three runs in a row, so each later run starts with the
// results of the one before. The order matters: the run with 4000 has to succeed first, or there
// would be nothing old to find.
TEST(BERECHNEN, FailureEmptiesTheFieldsItDidNotReach) {
    Abgaben a;
    Rechnung r = rechnung("4000", "5");
    ASSERT_EQ(BERECHNEN(r, einstellungen(), false, a).schritte, alleSchritte);
    const Abgaben nach4000 = a;
    const auto LSt_Netto = r.LSt_Netto;

    r.Bruttomonatsentgelt = "40000";
    EXPECT_EQ(BERECHNEN(r, einstellungen(), false, a).schritte, 8);
    // 40000 × 30 / 35 = 34285,714…; this field and the allowance are written before step 8 and
    // survive the stop there.
    EXPECT_EQ(r.felder.BME_OUT_2, "34285,71");
    EXPECT_EQ(r.felder.KUG_OUT, "0") << "both grosses stand above the ceiling";
    EXPECT_EQ(r.felder.VOLL_NETTO, "");
    EXPECT_EQ(r.felder.ETV_NETTO, "");
    EXPECT_EQ(r.felder.Ueberweisung, "");
    EXPECT_EQ(r.felder.NETTOVERLUST, "");
    // Unlike the text fields, LSt_Netto and the Abgaben are not emptied on a stop: they still hold
    // the figures of 4000. A caller must look at the completion state before using them.
    EXPECT_EQ(r.LSt_Netto, LSt_Netto);
    EXPECT_EQ(a.Lohnsteuer, nach4000.Lohnsteuer);

    r.Bruttomonatsentgelt = "";
    EXPECT_EQ(BERECHNEN(r, einstellungen(), false, a).schritte, 2);
    EXPECT_EQ(r.felder.BME_OUT_2, "");
    EXPECT_EQ(r.felder.KUG_OUT, "");
    EXPECT_EQ(r.felder.Pausch_Netto, "");
}

TEST(BERECHNEN, PrivateInsuranceWithoutPremiumStopsAtTheWageTax) {
    auto e = einstellungen();
    e.KV = false;
    Rechnung r = rechnung("2500", "5");
    // An old text is planted here to prove that the stopped run clears the field, not merely that
    // it leaves a fresh one empty.
    r.felder.VOLL_NETTO = "alt";
    Abgaben a;
    EXPECT_EQ(BERECHNEN(r, e, false, a).schritte, 8);
    EXPECT_EQ(r.felder.KUG_OUT, "126,54");
    EXPECT_EQ(r.felder.VOLL_NETTO, "");
}

// The gross of 0 is a number and gets through step 2, which is why BME_OUT_2 is filled; the empty
// child allowance is first needed in step 3. The planted 0 in Ueberweisung must be gone
// afterwards.
TEST(BERECHNEN, StartUpWithoutChildAllowanceStopsAtTheAllowance) {
    Rechnung r = rechnung("0", "0");
    r.felder.Ueberweisung = "0";
    Abgaben a;
    EXPECT_EQ(BERECHNEN(r, einstellungen("3", ""), false, a).schritte, 3);
    EXPECT_EQ(r.felder.BME_OUT_2, "0");
    EXPECT_EQ(r.felder.Ueberweisung, "");
}

namespace {

// A calculation that stops: how far it came and the input it names.
struct Abbruch {
    // Becomes part of the gtest name, so it has to be unique within the table and free of blanks
    // and punctuation.
    const char* name;
    // Only the pointer is kept: the text behind it must live until the tests have run.
    const char* brutto;
    const char* reduktion;
    Steuereinstellungen einstellungen;
    int schritte;
    Eingabe eingabe;
    Grund grund;
};

class Abbruchursache : public testing::TestWithParam<Abbruch> {};

// The cause is an optional, so the ASSERT on has_value must stay ahead of the two lines that
// dereference it.
TEST_P(Abbruchursache, NamesTheInputAndTheReason) {
    const Abbruch& fall = GetParam();
    Rechnung r = rechnung(fall.brutto, fall.reduktion);
    Abgaben a;
    const Rechenstand stand = BERECHNEN(r, fall.einstellungen, false, a);
    EXPECT_EQ(stand.schritte, fall.schritte);
    EXPECT_FALSE(stand.vollstaendig());
    EXPECT_FALSE(r.vollstaendig);
    ASSERT_TRUE(stand.ursache.has_value());
    EXPECT_EQ(stand.ursache->eingabe(), fall.eingabe);
    EXPECT_EQ(stand.ursache->grund(), fall.grund);
}

using S = Steuereinstellungen;
// A 1 with 307 zeros still fits a double, whose limit is near 1,8e308. The text therefore passes
// as a number in step 2 and overflows only in step 3. It is a namespace-scope string because the
// table keeps its c_str().
const std::string bruttoUeber1e307 = "1" + std::string(307, '0');

// The step shows where an input is first used: class and child allowance in step 3, church tax,
// premium, tax-card allowance and one-time payments not before step 8. An empty class is keineZahl
// while a 7 is ausserhalbListe, though both stop in step 3. The gross 30OO contains two letters O.
INSTANTIATE_TEST_SUITE_P(
    BERECHNEN, Abbruchursache,
    testing::Values(Abbruch{"HoursListWithoutSelection", "3000", "", einstellungen("1"), 1,
                            Eingabe::Stundenreduktion, Grund::keineZahl},
                    Abbruch{"GrossNoNumber", "30OO", "5", einstellungen("1"), 2,
                            Eingabe::Bruttomonatsentgelt, Grund::keineZahl},
                    Abbruch{"GrossOverflowsTheAllowanceEngine", bruttoUeber1e307.c_str(), "5",
                            einstellungen("1"), 3, Eingabe::Bruttomonatsentgelt, Grund::ueberlauf},
                    Abbruch{"ClassListWithoutSelection", "3000", "5", mit(&S::Steuerklasse, ""), 3,
                            Eingabe::Steuerklasse, Grund::keineZahl},
                    Abbruch{"ChildAllowanceNoNumber", "3000", "5", mit(&S::Kindfrei, "x"), 3,
                            Eingabe::Kindfrei, Grund::keineZahl},
                    Abbruch{"GrossBeyondWholeEuros", "40000", "5", einstellungen("1"), 8,
                            Eingabe::Bruttomonatsentgelt, Grund::ausserhalbBereich},
                    Abbruch{"ClassOutsideTheTables", "3000", "5", mit(&S::Steuerklasse, "7"), 3,
                            Eingabe::Steuerklasse, Grund::ausserhalbListe},
                    Abbruch{"ChurchTaxNoNumber", "3000", "5", mit(&S::Kirche, "x"), 8,
                            Eingabe::Kirche, Grund::keineZahl},
                    Abbruch{"PrivateInsuranceWithoutPremium", "3000", "5", privatOhneBeitrag(), 8,
                            Eingabe::KV_Beitrag, Grund::keineZahl},
                    Abbruch{"AllowanceBeyondWholeEuros", "3000", "5", mit(&S::Freibetrag, "40000"),
                            8, Eingabe::Freibetrag, Grund::ausserhalbBereich},
                    Abbruch{"OneTimePaymentNoNumber", "3000", "5", mit(&S::Einmal, "1.000"), 8,
                            Eingabe::Einmal, Grund::keineZahl},
                    Abbruch{"EarlierPaymentsNoNumber", "3000", "5", mit(&S::Summe_Einmal, ""), 8,
                            Eingabe::Summe_Einmal, Grund::keineZahl}),
    Zeilenname{});

} // namespace

TEST(BERECHNEN, CompleteCalculationHasNoCause) {
    Rechnung r = rechnung("3000", "10");
    Abgaben a;
    const Rechenstand stand = BERECHNEN(r, einstellungen("1", "0", "9"), false, a);
    EXPECT_TRUE(stand.vollstaendig());
    EXPECT_FALSE(stand.ursache.has_value());
}

namespace {

// Inputs of every kind the fields and the settings may hold: the window's lists, amounts with
// any number of decimals, and texts that fail in one step or another.
struct Zufallseingabe {
    // The fixed seed makes each run draw the same examples. Test and helpers share this one
    // generator, so an added or removed draw changes every example after it.
    std::mt19937_64 zufall{2009};

    // The whole part is below grenze, which must be positive, since it is a divisor. Zero to six
    // decimals follow, and one amount in twenty gets a minus, so 12 with two decimals may give
    // 12,05 or -12,05.
    std::string betrag(int grenze) {
        std::string text = std::to_string(zufall() % static_cast<unsigned>(grenze));
        if (const auto stellen = zufall() % 7; stellen > 0) {
            text += ',';
            for (unsigned i = 0; i < stellen; ++i) {
                text += static_cast<char>('0' + zufall() % 10);
            }
        }
        return zufall() % 20 == 0 ? "-" + text : text;
    }

    // The list must not be empty, because its size is the divisor of the draw.
    std::string aus(std::initializer_list<const char*> texte) {
        return *(texte.begin() + zufall() % texte.size());
    }

    std::string brutto() {
        switch (zufall() % 20) {
        case 0:
            return aus({"", "abc", "1.000", "1e5", " 12,5 ", ",5", "-0", "32767,5", "32767,4"});
        case 1:
            // 1 to 400 nines: up to 308 of them fit a double, longer texts exceed its range.
            return std::string(1 + zufall() % 400, '9');
        case 2:
            return betrag(100000);
        default:
            return betrag(zufall() % 2 == 0 ? 6000 : 12000);
        }
    }
};

} // namespace

// The calculation knows the values of the texts it writes instead of reading them back; on every
// input it must leave exactly what the plain reading of the rules leaves: the steps it completes,
// each field's text, the members, the deductions and both runs kept for the details, bit for bit.
// So must the calculation that takes the figures of the full gross from one run before with
// another hours cut, as the series over all cuts does.
TEST(BERECHNEN, EqualsThePlainReadingOfTheRules) {
    using bitgleich::gleich;
    // Netto and the deductions go through gleich because == would accept -0 for 0 and reject a NaN
    // against itself.
    const auto gleicherLauf = [&](const Lohnsteuerlauf& a, const Lohnsteuerlauf& b) {
        return a.Brutto == b.Brutto && gleich(a.Netto, b.Netto) && gleich(a.abgaben, b.abgaben);
    };
    // Uses EXPECT throughout, so one bad example reports all its differing fields at once; the
    // label shows gross and hours cut only, not the settings.
    const auto pruefen = [&](const Rechnung& r, const Abgaben& a, int gerechnet,
                             const Rechnung& erwartet, const Abgaben& aErwartet, int schritte) {
        const std::string fall = r.Bruttomonatsentgelt + " / " + r.Stundenreduktion;
        EXPECT_EQ(gerechnet, schritte) << fall;
        const Ergebnisfelder& f = r.felder;
        const Ergebnisfelder& g = erwartet.felder;
        EXPECT_EQ(f.BME_OUT_2, g.BME_OUT_2) << fall;
        EXPECT_EQ(f.Pausch_Netto, g.Pausch_Netto) << fall;
        EXPECT_EQ(f.KUG_OUT, g.KUG_OUT) << fall;
        EXPECT_EQ(f.VOLL_NETTO, g.VOLL_NETTO) << fall;
        EXPECT_EQ(f.ETV_NETTO, g.ETV_NETTO) << fall;
        EXPECT_EQ(f.Ueberweisung, g.Ueberweisung) << fall;
        EXPECT_EQ(f.NETTOVERLUST, g.NETTOVERLUST) << fall;
        EXPECT_EQ(r.vollstaendig, erwartet.vollstaendig) << fall;
        EXPECT_EQ(r.Regelarbeitszeit, erwartet.Regelarbeitszeit) << fall;
        EXPECT_TRUE(gleich(r.Arbeitszeitanteil, erwartet.Arbeitszeitanteil)) << fall;
        EXPECT_EQ(r.LSt_Brutto, erwartet.LSt_Brutto) << fall;
        EXPECT_TRUE(gleich(r.LSt_Netto, erwartet.LSt_Netto)) << fall;
        EXPECT_TRUE(gleich(a, aErwartet)) << fall;
        EXPECT_EQ(r.zwischen.KUG_Satz_reduziert, erwartet.zwischen.KUG_Satz_reduziert) << fall;
        EXPECT_TRUE(gleicherLauf(r.zwischen.voll, erwartet.zwischen.voll)) << fall;
        EXPECT_TRUE(gleicherLauf(r.zwischen.reduziert, erwartet.zwischen.reduziert)) << fall;
    };
    Rechenvorrat stapel; // kept over all examples, as a batch keeps it
    Zufallseingabe z;
    // HasFailure ends the loop after the first example that differs, which keeps the report to
    // that one.
    for (int i = 0; i < 60000 && !HasFailure(); ++i) {
        Rechnung r;
        r.Stunden35 = z.zufall() % 2 == 0;
        // Cuts run from 0 to 40 for both working weeks, so some exceed the 35 hours; these too
        // must match the reference.
        r.Stundenreduktion =
            z.zufall() % 50 == 0 ? z.aus({"", "x", "5,5", "-1"}) : std::to_string(z.zufall() % 41);
        r.Bruttomonatsentgelt = z.brutto();
        Steuereinstellungen e;
        e.Steuerklasse =
            z.zufall() % 50 == 0 ? z.aus({"", "7", "0"}) : std::to_string(1 + z.zufall() % 6);
        e.Kindfrei = z.zufall() % 50 == 0 ? "" : z.aus({"0", "0,5", "1", "1,5", "2", "4,5", "10"});
        e.Kirche = z.aus({"0", "8", "9"});
        e.LSTTAB = static_cast<int>(z.zufall() % 2);
        e.KV = z.zufall() % 4 != 0;
        // With KV off in one example of four and the prompt text left in one of three, about one
        // in twelve has private insurance with no premium entered.
        e.KV_Beitrag = z.zufall() % 3 == 0 ? std::string(KV_Beitrag_Hinweis) : z.betrag(900);
        e.Freibetrag = z.zufall() % 3 == 0 ? z.betrag(40000) : "0";
        e.Einmal = z.zufall() % 4 == 0 ? z.betrag(40000) : "0";
        e.Summe_Einmal = z.zufall() % 4 == 0 ? z.betrag(40000) : "0";
        e.Pflegezu = z.zufall() % 2 == 0;
        e.Sachsen = z.zufall() % 5 == 0;
        const bool ost = z.zufall() % 3 == 0;

        // Taken before any run, since BERECHNEN writes its results into r; the third calculation
        // below must start from the bare inputs.
        const Rechnung eingabe = r;
        Rechnung erwartet = r;
        Abgaben aErwartet;
        const int schritte = feldrechnung::berechnen(erwartet, e, ost, aErwartet);
        // Directly, and with the figures of the full gross from a run with the hours cut 0.
        Rechenvorrat vorrat;
        // Created anew for each example, as figures of the full gross hold only for one gross and
        // one set of settings.
        vorrat.vollzeit.emplace();
        if (i % 4 == 0) {
            Rechnung erster = r;
            erster.Stundenreduktion = "0";
            // A separate Abgaben for the preparing run: a stopped run leaves its Abgaben as they
            // were, so sharing one with the checked run could carry these figures into the
            // comparison.
            Abgaben a;
            BERECHNEN(erster, e, ost, a, &vorrat);
        }
        Abgaben a;
        // Three examples in four pass no store at all, so both ways of calling are compared with
        // the reference.
        const int gerechnet = i % 4 == 0 ? BERECHNEN(r, e, ost, a, &vorrat).schritte
                                         : BERECHNEN(r, e, ost, a).schritte;
        pruefen(r, a, gerechnet, erwartet, aErwartet, schritte);
        // And with the store a batch keeps from example to example, whose texts of the
        // allowance engine's shares were written for examples before.
        Rechnung s = eingabe;
        Abgaben b;
        // s and b are bound by reference, so pruefen sees them after BERECHNEN has filled them,
        // whatever order the arguments are evaluated in. Taking them by value would break this.
        pruefen(s, b, BERECHNEN(s, e, ost, b, &stapel).schritte, erwartet, aErwartet, schritte);
    }
}
