#include "app/berechnung/Berechnung.h"
#include "tests/support/Einstellungen.h"
#include "engines/kug/KUG_Satz.h"
#include "engines/lohnsteuer/Nettolohn.h"
#include "zahltext/Zahltext.h"

#include <gtest/gtest.h>

using namespace brivano;

namespace {

Rechnung rechnung(const char* brutto, const char* reduktion, bool stunden35 = true) {
    Rechnung r;
    r.Bruttomonatsentgelt = brutto;
    r.Stundenreduktion = reduktion;
    r.Stunden35 = stunden35;
    return r;
}

} // namespace

TEST(BERECHNEN, WorkedExampleFollowsTheTwelveSteps) {
    const auto e = einstellungen("1", "0", "9");
    Rechnung r = rechnung("2500", "5");
    Abgaben a;
    ASSERT_EQ(BERECHNEN(r, e, false, a), alleSchritte);

    EXPECT_EQ(r.Regelarbeitszeit, 35);
    EXPECT_EQ(r.felder.BME_OUT_2, "2142,85");
    // The second allowance call sees the reduced gross uncut, the wage-tax run sees 2143.
    const std::string voll = KUERZEN(zahlZuText(KUG_Satz(2500.0, e, false)));
    const std::string reduziert = KUERZEN(zahlZuText(KUG_Satz(2142.857142857143, e, false)));
    EXPECT_EQ(r.felder.Pausch_Netto, voll);
    EXPECT_EQ(r.felder.KUG_OUT, KUERZEN(zahlZuText(textZuZahl(voll) - textZuZahl(reduziert))));

    Abgaben vollAbgaben;
    const double nettoVoll = Nettolohn(2500, e, false, vollAbgaben);
    Abgaben reduziertAbgaben;
    const double nettoReduziert = Nettolohn(2143, e, false, reduziertAbgaben);
    EXPECT_EQ(r.felder.VOLL_NETTO, zahlZuText(nettoVoll));
    EXPECT_EQ(r.felder.ETV_NETTO, zahlZuText(nettoReduziert));
    EXPECT_EQ(r.LSt_Brutto, 2143);
    EXPECT_EQ(r.LSt_Netto, nettoReduziert);
    EXPECT_EQ(a.Lohnsteuer, reduziertAbgaben.Lohnsteuer) << "Abgaben describe the reduced run";
    EXPECT_EQ(r.felder.Ueberweisung, zahlZuText(textZuZahl(r.felder.KUG_OUT) + nettoReduziert));
    EXPECT_EQ(r.felder.NETTOVERLUST, KUERZEN(zahlZuText(textZuZahl(r.felder.VOLL_NETTO) -
                                                        textZuZahl(r.felder.Ueberweisung))));
}

TEST(BERECHNEN, OneDigitBeforeTheCommaIsNeverCut) {
    Rechnung r = rechnung("9", "5");
    Abgaben a;
    ASSERT_EQ(BERECHNEN(r, einstellungen(), false, a), alleSchritte);
    EXPECT_EQ(r.felder.BME_OUT_2, "7,71428571428572");
    EXPECT_EQ(r.LSt_Brutto, 8);
}

TEST(BERECHNEN, NoCutGivesNoAllowanceAndNoLoss) {
    Rechnung r = rechnung("2500,5", "0", false);
    Abgaben a;
    ASSERT_EQ(BERECHNEN(r, einstellungen(), false, a), alleSchritte);
    EXPECT_EQ(r.Regelarbeitszeit, 40);
    EXPECT_EQ(r.Arbeitszeitanteil, 100);
    EXPECT_EQ(r.felder.BME_OUT_2, "2500,5");
    EXPECT_EQ(r.felder.KUG_OUT, "0");
    EXPECT_EQ(r.felder.NETTOVERLUST, "0");
    EXPECT_EQ(r.LSt_Brutto, 2500) << "2500,5 rounds half to even";
}

TEST(BERECHNEN, FullCutLeavesTheNetPayOfNothing) {
    Rechnung r = rechnung("3000", "40", false);
    Abgaben a;
    ASSERT_EQ(BERECHNEN(r, einstellungen(), false, a), alleSchritte);
    EXPECT_EQ(r.felder.BME_OUT_2, "0");
    EXPECT_EQ(r.felder.ETV_NETTO, "0");
    EXPECT_EQ(r.LSt_Brutto, 0);
}

TEST(BERECHNEN, FailureEmptiesTheFieldsItDidNotReach) {
    Abgaben a;
    Rechnung r = rechnung("4000", "5");
    ASSERT_EQ(BERECHNEN(r, einstellungen(), false, a), alleSchritte);
    const Abgaben nach4000 = a;
    const auto LSt_Netto = r.LSt_Netto;

    r.Bruttomonatsentgelt = "40000";
    EXPECT_EQ(BERECHNEN(r, einstellungen(), false, a), 8);
    EXPECT_EQ(r.felder.BME_OUT_2, "34285,71");
    EXPECT_FALSE(r.felder.KUG_OUT.empty());
    EXPECT_EQ(r.felder.VOLL_NETTO, "");
    EXPECT_EQ(r.felder.ETV_NETTO, "");
    EXPECT_EQ(r.felder.Ueberweisung, "");
    EXPECT_EQ(r.felder.NETTOVERLUST, "");
    EXPECT_EQ(r.LSt_Netto, LSt_Netto);
    EXPECT_EQ(a.Lohnsteuer, nach4000.Lohnsteuer);

    r.Bruttomonatsentgelt = "";
    EXPECT_EQ(BERECHNEN(r, einstellungen(), false, a), 2);
    EXPECT_EQ(r.felder.BME_OUT_2, "");
    EXPECT_EQ(r.felder.KUG_OUT, "");
    EXPECT_EQ(r.felder.Pausch_Netto, "");
}

TEST(BERECHNEN, PrivateInsuranceWithoutPremiumStopsAtTheWageTax) {
    auto e = einstellungen();
    e.KV = false;
    Rechnung r = rechnung("2500", "5");
    r.felder.VOLL_NETTO = "alt";
    Abgaben a;
    EXPECT_EQ(BERECHNEN(r, e, false, a), 8);
    EXPECT_EQ(r.felder.KUG_OUT.empty(), false);
    EXPECT_EQ(r.felder.VOLL_NETTO, "");
}

TEST(BERECHNEN, StartUpWithoutChildAllowanceStopsAtTheAllowance) {
    Rechnung r = rechnung("0", "0");
    r.felder.Ueberweisung = "0";
    Abgaben a;
    EXPECT_EQ(BERECHNEN(r, einstellungen("3", ""), false, a), 3);
    EXPECT_EQ(r.felder.BME_OUT_2, "0");
    EXPECT_EQ(r.felder.Ueberweisung, "");
}
