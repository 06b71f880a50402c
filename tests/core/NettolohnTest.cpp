/*
 * Checks one payroll run from the settings texts to the net pay and the deductions. Tests reach
 * Nettolohn through laufAus, except one that builds its Laufwerte by hand; the net pay is the
 * return value, the deductions land in the Abgaben passed in. Some tests run twice with one
 * setting changed and compare the two results instead of fixed figures. Others make the run fail
 * and demand that Abgaben still holds what an earlier run stored there.
 */
#include "engines/lohnsteuer/Nettolohn.h"
#include "Druck.h"
#include "engines/lohnsteuer/Jahressteuer.h"
#include "tests/support/Einstellungen.h"
#include "tests/support/Lohnsteuerfaelle.h"
#include "tests/support/Zeilenname.h"
#include "zahltext/Rechenfehler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace brivano;

namespace {

// One run straight from the settings texts, converted first as BERECHNEN converts them.
double laufAus(std::int16_t brutto, const Steuereinstellungen& e, bool ost, Abgaben& a) {
    // The conversion is an argument, so it is finished before Nettolohn starts: a text that fails
    // here throws before a is touched.
    return Nettolohn(brutto, laufwerteLesen(e, ost), e, a);
}

// Leaves out KV_Angabe and Tabelle, so a test that cares about those two compares them itself.
std::vector<std::string> monatlich(const Abgaben& a) {
    return {g15(a.Lohnsteuer),
            g15(a.Solidaritaetszuschlag),
            g15(a.Kirchensteuer),
            g15(a.Rentenversicherung),
            g15(a.Krankenversicherung),
            g15(a.Pflegeversicherung),
            g15(a.Arbeitslosenversicherung)};
}

class Lohnsteuerlauf : public testing::TestWithParam<Lohnsteuerfall> {};

TEST_P(Lohnsteuerlauf, WorkedExampleGivesItsDeductionsAndNetPay) {
    const Lohnsteuerfall& fall = GetParam();
    Abgaben a;
    EXPECT_EQ(g15Komma(laufAus(fall.brutto, fall.einstellungen(), false, a)), fall.netto);
    EXPECT_EQ(abzuege(a), texte(fall.abgaben));
    EXPECT_EQ(a.KV_Angabe, 15.5);
    EXPECT_EQ(a.Tabelle, 0);
}

// Zeilenname supplies the suffix of each test's name; GoogleTest needs these unique within the
// suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Nettolohn, Lohnsteuerlauf, testing::ValuesIn(lohnsteuerfaelle),
                         Zeilenname{});

} // namespace

TEST(Nettolohn, EarlierPaymentsMakeAThirdPass) {
    auto e = einstellungen("1", "0", "9");
    e.Einmal = "2000";
    e.Summe_Einmal = "5000";
    // The tax on the payment is that of 12 × 3000 + 2000 + 5000 less that of 12 × 3000 + 5000:
    // 8862 − 8177 = 685, where the year without earlier payments gives 643.
    const auto jahr = [&](double brutto) {
        // The year's gross goes in twice, so both places must change together.
        return Jahressteuer(brutto, 1, 0, 1, 0, brutto, 0, 15.5, 9, 12, 0, e);
    };
    EXPECT_EQ(jahr(43000).steuern.Lohnsteuer, 8862);
    EXPECT_EQ(jahr(41000).steuern.Lohnsteuer, 8177);
    Abgaben a;
    // 3000 + 2000 less the three taxes below and 1061.25 of contributions, which is 21.225 % of
    // 5000.
    EXPECT_EQ(g15(laufAus(3000, e, false, a)), "2530.7");
    EXPECT_EQ(g15(a.Lohnsteuer), "1229.75") << "6537 / 12 = 544,75 a month, and 685";
    // Cents are cut, not rounded: 5.5 % of 1229.75 is 67.636…, and the 9 % church tax of 110.6775
    // becomes 110.67.
    EXPECT_EQ(g15(a.Solidaritaetszuschlag), "67.63");
    EXPECT_EQ(g15(a.Kirchensteuer), "110.67");
}

TEST(Nettolohn, SumOfEarlierPaymentsAloneChangesNothing) {
    auto e = einstellungen("1", "0", "9");
    Abgaben ohne;
    const double nettoOhne = laufAus(3000, e, false, ohne);
    e.Summe_Einmal = "5000";
    Abgaben mit;
    // Exact equality is right here: without a payment of its own, the earlier sum must not enter
    // the calculation at all.
    EXPECT_EQ(laufAus(3000, e, false, mit), nettoOhne);
    EXPECT_EQ(monatlich(mit), monatlich(ohne));
}

TEST(Nettolohn, NegativeOneTimePaymentIsNotTaxedButPaid) {
    auto e = einstellungen("1", "0", "9");
    Abgaben ohne;
    const double nettoOhne = laufAus(3000, e, false, ohne);
    e.Einmal = "-100";
    Abgaben mit;
    // Compared as texts, because taking 100 off here and inside the run may differ in the last
    // bits.
    EXPECT_EQ(g15(laufAus(3000, e, false, mit)), g15(nettoOhne - 100));
    EXPECT_EQ(monatlich(mit), monatlich(ohne));
}

TEST(Nettolohn, SpecialTablePaysTaxesOnly) {
    auto e = einstellungen("1", "0", "9");
    e.LSTTAB = 1;
    Abgaben a;
    const double netto = laufAus(3000, e, false, a);
    EXPECT_EQ(a.Tabelle, 1);
    EXPECT_EQ(a.Rentenversicherung + a.Krankenversicherung + a.Pflegeversicherung +
                  a.Arbeitslosenversicherung,
              0);
    // Compared bit for bit, so the order of the subtractions counts; another order could round
    // differently.
    EXPECT_EQ(netto, 3000 - a.Lohnsteuer - a.Solidaritaetszuschlag - a.Kirchensteuer);
}

TEST(Nettolohn, ZeroGrossZeroDeductions) {
    Abgaben a;
    EXPECT_EQ(laufAus(0, einstellungen(), false, a), 0);
    for (const auto& betrag : monatlich(a)) {
        EXPECT_EQ(betrag, "0");
    }
}

// 500 a month is 6000 a year; half of it, 3000, is below the cap of the subsidy, which leaves 250
// a month.
TEST(Nettolohn, PrivateInsuranceIsTheOwnShare) {
    auto e = einstellungen("1");
    e.KV = false;
    e.KV_Beitrag = "500";
    Abgaben a;
    laufAus(3000, e, false, a);
    EXPECT_EQ(a.KV_Angabe, 500);
    EXPECT_EQ(g15(a.Krankenversicherung), "250");
    EXPECT_EQ(a.Pflegeversicherung, 0);
    // 8400 a year, the employer's subsidy capped at 3649,28: 4750,72 a year.
    e.KV_Beitrag = "700";
    laufAus(3000, e, false, a);
    // 4750.72 / 12 = 395.893…, cut to the cent.
    EXPECT_EQ(g15(a.Krankenversicherung), "395.89");
}

// 12 × 32767 = 393204 no longer fits the 16 bits of the gross, so the year's figures need a wider
// type. The two runs cover both ends of the range, one with the East flag and one without.
TEST(Nettolohn, ExtremeGrossStaysFinite) {
    auto e = einstellungen("5", "0", "9");
    e.Einmal = "32767";
    e.Summe_Einmal = "32767";
    e.Freibetrag = "-32768";
    Abgaben a;
    EXPECT_TRUE(std::isfinite(laufAus(32767, e, true, a)));
    EXPECT_TRUE(std::isfinite(laufAus(-32768, e, false, a)));
}

namespace {

struct Fehleinstellung {
    const char* name;
    Steuereinstellungen einstellungen;
};

class Fehllauf : public testing::TestWithParam<Fehleinstellung> {};

// The second run uses a gross of 1500 instead of 3000, so that amounts stored before the failure
// would differ from the first run's.
TEST_P(Fehllauf, FailedConversionLeavesAbgabenUntouched) {
    Abgaben vorher;
    laufAus(3000, einstellungen("1", "0", "9"), false, vorher);
    Abgaben a = vorher;
    EXPECT_THROW(laufAus(1500, GetParam().einstellungen, false, a), Rechenfehler);
    EXPECT_EQ(monatlich(a), monatlich(vorher));
    EXPECT_EQ(a.KV_Angabe, vorher.KV_Angabe);
    EXPECT_EQ(a.Tabelle, vorher.Tabelle);
}

using S = Steuereinstellungen;

// The rows fail for different reasons: texts that are no number, empty texts, 40000 beyond the
// 16-bit limit of 32767, and class 7, which reads as a number but has no table.
INSTANTIATE_TEST_SUITE_P(
    Nettolohn, Fehllauf,
    testing::Values(Fehleinstellung{"PrivateInsuranceWithThePromptText", privatOhneBeitrag()},
                    Fehleinstellung{"AllowanceNoNumber", mit(&S::Freibetrag, "abc")},
                    Fehleinstellung{"OneTimePaymentBeyondWholeEuros", mit(&S::Einmal, "40000")},
                    Fehleinstellung{"EarlierPaymentsEmpty", mit(&S::Summe_Einmal, "")},
                    Fehleinstellung{"ChurchTaxNoNumber", mit(&S::Kirche, "x")},
                    Fehleinstellung{"ChildAllowanceListWithoutSelection", mit(&S::Kindfrei, "")},
                    Fehleinstellung{"ClassListWithoutSelection", mit(&S::Steuerklasse, "")},
                    Fehleinstellung{"ClassOutsideTheTables", mit(&S::Steuerklasse, "7")}),
    Zeilenname{});

} // namespace

// The settings are valid here and only the finished values are bad, so the exception has to come
// out of Nettolohn itself. That shows it stores nothing in Abgaben before its last step that can
// fail.
TEST(Nettolohn, HandMadeClassOutsideTheTablesLeavesAbgabenUntouched) {
    Abgaben vorher;
    laufAus(3000, einstellungen("1", "0", "9"), false, vorher);
    Laufwerte werte = laufwerteLesen(einstellungen("1"), false);
    werte.Steuerklasse = 7;
    werte.Tabelle = 1;
    werte.KV_Wert = 300;
    Abgaben a = vorher;
    EXPECT_THROW(Nettolohn(1500, werte, einstellungen("1"), a), Rechenfehler);
    EXPECT_EQ(a, vorher);
}

// A half goes to the even neighbour: 500,5 gives 500, where rounding halves up would give 501, and
// 501,5 gives 502.
TEST(Nettolohn, WholeEuroSettingsRoundHalfToEven) {
    auto e = einstellungen("1");
    e.KV = false;
    e.KV_Beitrag = "500,5";
    Abgaben a;
    laufAus(3000, e, false, a);
    EXPECT_EQ(a.KV_Angabe, 500);
    e.KV_Beitrag = "501,5";
    laufAus(3000, e, false, a);
    EXPECT_EQ(a.KV_Angabe, 502);
}
