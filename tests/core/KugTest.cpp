#include "Druck.h"
#include "engines/kug/KUG_Jahressteuer.h"
#include "engines/kug/KUG_Satz.h"
#include "tests/support/Einstellungen.h"
#include "zahltext/Rechenfehler.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brivano;

TEST(KUG_Jahressteuer, AllowanceEngineAssessment) {
    const struct {
        double jahreslohn, f;
        int klasse;
        double abzug, lohnsteuer;
        const char* soli;
    } faelle[] = {
        {0, 1, 1, 956, 0, "0"},
        {12000, 1, 1, 3356, 155, "0"},
        {29760, 1, 1, 3523, 4641, "255.25"},
        {30000, 1, 1, 3531, 4711, "259.1"},
        {30000, 2, 3, 5994, 1634, "0"},
        {30000, 1, 5, 920, 9102, "500.61"},
        {30000, 1, 6, 0, 9488, "521.84"},
        {64800, 1, 1, 4778, 17295, "951.22"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(g15(c.jahreslohn) + " class " + std::to_string(c.klasse));
        EXPECT_EQ(KUG_Vorsorgepauschale(c.jahreslohn, c.f, c.klasse), c.abzug);
        const KUG_Steuer s = KUG_Jahressteuer(c.jahreslohn, c.f, c.klasse);
        EXPECT_EQ(s.Jahreslohnsteuer, c.lohnsteuer);
        EXPECT_EQ(g15(s.Jahressolidaritaetszuschlag), c.soli);
    }
}

TEST(KUG_Satz, BenefitRateShareOfTheFlatRateNetPay) {
    const struct {
        const char* brutto;
        const char* klasse;
        const char* kindfrei;
        bool ost;
        const char* ergebnis;
    } faelle[] = {
        {"0", "1", "0", false, "0"},
        {"400", "1", "0", false, "189.6"},
        {"1000", "1", "0", false, "466.254"},
        {"1500", "2", "0", false, "649.68"},
        {"2500", "1", "0", false, "936.498"},
        {"2509,99", "1", "0", false, "936.498"},
        {"2510", "1", "0", false, "942.288"},
        {"2500", "3", "0", false, "1103.304"},
        {"2500", "3", "1", false, "1232.0228"},
        {"2500", "4", "0,5", false, "1045.7561"},
        {"2500", "5", "0", false, "704.874"},
        {"2500", "6", "0", false, "684.51"},
        {"6000", "1", "0", false, "1647.294"},
        {"6000", "1", "0", true, "1461.828"},
        {"-100", "1", "0", false, "-47.4"},
    };
    for (const auto& c : faelle) {
        EXPECT_EQ(g15(KUG_Satz(c.brutto, einstellungen(c.klasse, c.kindfrei), c.ost)), c.ergebnis)
            << c.brutto << " class " << c.klasse << " Kindfrei " << c.kindfrei
            << (c.ost ? " East" : " West");
    }
}

TEST(KUG_Satz, AboveTheCeilingIsTheCeiling) {
    const auto e = einstellungen("1");
    EXPECT_EQ(KUG_Satz(9999.0, e, false), KUG_Satz(5400.0, e, false));
    EXPECT_EQ(KUG_Satz(9999.0, e, true), KUG_Satz(4550.0, e, true));
    EXPECT_EQ(KUG_Satz(1e300, e, false), KUG_Satz(5400.0, e, false));
}

TEST(KUG_Satz, FailsOnTextsThatAreNoNumbers) {
    EXPECT_THROW(KUG_Satz("", einstellungen(), false), Rechenfehler);
    EXPECT_THROW(KUG_Satz("12a", einstellungen(), false), Rechenfehler);
    EXPECT_THROW(KUG_Satz("2500", einstellungen("3", ""), false), Rechenfehler)
        << "child-allowance list without selection, as during start-up";
    EXPECT_THROW(KUG_Satz("2500", einstellungen(""), false), Rechenfehler);
}

TEST(KUG_Satz, OverflowIsAFailureNotAFigure) {
    EXPECT_THROW(KUG_Satz(1.7e308, einstellungen(), false), Rechenfehler);
    EXPECT_THROW(KUG_Satz(-1.7e308, einstellungen(), false), Rechenfehler);
}
