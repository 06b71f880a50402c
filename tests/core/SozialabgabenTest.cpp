/*
 * Pins the employee's yearly social contributions as computed from the year's gross. The helper
 * beitraege fills in the settings and calls Sozialabgaben, and expectBeitraege compares the four
 * amounts as texts. The cases cover plain rates, income ceilings, the nursing care variants,
 * private insurance and a gross of zero.
 */
#include "engines/lohnsteuer/Sozialabgaben.h"
#include "Druck.h"

#include <gtest/gtest.h>

using namespace brivano;

namespace {

// The tests fill this by position, so the order of the fields matters.
struct Versicherung {
    bool KV = true;
    bool Pflegezu = true;
    bool Sachsen = false;
};

// kvWert is a percentage under statutory insurance but a monthly premium in euros when KV is
// false.
Beitraege beitraege(double jahresbrutto, Versicherung v = {}, double kvWert = 15.5,
                    double kindfrei = 1, int ost = 0) {
    Steuereinstellungen e;
    e.KV = v.KV;
    e.Pflegezu = v.Pflegezu;
    e.Sachsen = v.Sachsen;
    return Sozialabgaben(jahresbrutto, ost, kvWert, 1, kindfrei, 12, e);
}

void expectBeitraege(const Beitraege& b, const char* rv, const char* kv, const char* pv,
                     const char* av) {
    EXPECT_EQ(g15(b.Rentenversicherung), rv);
    EXPECT_EQ(g15(b.Krankenversicherung), kv);
    EXPECT_EQ(g15(b.Pflegeversicherung), pv);
    EXPECT_EQ(g15(b.Arbeitslosenversicherung), av);
}

} // namespace

TEST(Sozialabgaben, StatutoryInsuranceWorkedExample) {
    expectBeitraege(beitraege(36000), "3582", "3114", "351", "504");
}

// Pension and unemployment stop at 64800, or 54600 in the East; health and nursing care stop at
// 44100 in both. So 9.95 % of 64800 gives 6447.6.
TEST(Sozialabgaben, CeilingsCapTheBases) {
    expectBeitraege(beitraege(100000), "6447.6", "3814.65", "429.975", "907.2");
    expectBeitraege(beitraege(100000, {}, 15.5, 1, 1), "5432.7", "3814.65", "429.975", "764.4");
    // Below the East ceiling East and West are the same.
    expectBeitraege(beitraege(50000, {}, 15.5, 1, 1), "4975", "3814.65", "429.975", "700");
}

// The surcharge adds 0.25 % (90 on 36000) only with no child allowance and Pflegezu set; half an
// allowance already removes it. Saxony adds 0.5 %, or 180.
TEST(Sozialabgaben, NursingCareSurchargeAndSaxony) {
    EXPECT_EQ(g15(beitraege(36000, {}, 15.5, 0).Pflegeversicherung), "441");
    EXPECT_EQ(g15(beitraege(36000, {true, false}, 15.5, 0).Pflegeversicherung), "351");
    EXPECT_EQ(g15(beitraege(36000, {}, 15.5, 0.5).Pflegeversicherung), "351");
    EXPECT_EQ(g15(beitraege(36000, {true, true, true}, 15.5, 1).Pflegeversicherung), "531");
}

TEST(Sozialabgaben, PrivateHealthInsurance) {
    const Versicherung privat{false};
    expectBeitraege(beitraege(36000, privat, 500), "3582", "3000", "0", "504");
    EXPECT_EQ(g15(beitraege(36000, privat, 700).Krankenversicherung), "4750.72");
    const Beitraege ohnePraemie = beitraege(36000, privat, 0);
    EXPECT_EQ(ohnePraemie.Krankenversicherung, 0);
    EXPECT_EQ(ohnePraemie.Pflegeversicherung, 0);
}

TEST(Sozialabgaben, NoGrossNoContributions) {
    expectBeitraege(beitraege(0), "0", "0", "0", "0");
}
