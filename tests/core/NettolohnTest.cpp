#include "engines/lohnsteuer/Nettolohn.h"
#include "Druck.h"
#include "engines/lohnsteuer/Jahressteuer.h"
#include "tests/support/Einstellungen.h"
#include "zahltext/Rechenfehler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace brivano;

namespace {

std::vector<std::string> monatlich(const Abgaben& a) {
    return {g15(a.Lohnsteuer),
            g15(a.Solidaritaetszuschlag),
            g15(a.Kirchensteuer),
            g15(a.Rentenversicherung),
            g15(a.Krankenversicherung),
            g15(a.Pflegeversicherung),
            g15(a.Arbeitslosenversicherung)};
}

} // namespace

TEST(Nettolohn, WorkedExamples) {
    const struct {
        std::int16_t brutto;
        const char* klasse;
        const char* kindfrei;
        const char* kirche;
        const char* einmal;
        std::vector<std::string> abgaben;
        const char* netto;
    } faelle[] = {
        {3000,
         "1",
         "0",
         "9",
         "0",
         {"544.75", "29.96", "49.02", "298.5", "259.5", "36.75", "42"},
         "1739.52"},
        {3000,
         "3",
         "1",
         "9",
         "0",
         {"270.16", "0", "13.29", "298.5", "259.5", "29.25", "42"},
         "2087.3"},
        {3000,
         "1",
         "0",
         "9",
         "2000",
         {"1187.75", "65.32", "106.89", "497.5", "432.5", "61.25", "70"},
         "2578.79"},
        {1500,
         "1",
         "1",
         "0",
         "0",
         {"125.5", "0", "0", "149.25", "129.75", "14.62", "21"},
         "1059.88"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(std::to_string(c.brutto) + " class " + c.klasse + " Einmal " + c.einmal);
        auto e = einstellungen(c.klasse, c.kindfrei, c.kirche);
        e.Einmal = c.einmal;
        Abgaben a;
        EXPECT_EQ(g15(Nettolohn(c.brutto, e, false, a)), c.netto);
        EXPECT_EQ(monatlich(a), c.abgaben);
        EXPECT_EQ(a.KV_Angabe, 15.5);
        EXPECT_EQ(a.Tabelle, 0);
    }
}

TEST(Nettolohn, EarlierPaymentsMakeAThirdPass) {
    auto e = einstellungen("1", "0", "9");
    e.Einmal = "2000";
    e.Summe_Einmal = "5000";
    Abgaben a;
    Nettolohn(3000, e, false, a);
    const auto jahr = [&](double brutto) {
        return Jahressteuer(brutto, 1, 0, 1, 0, brutto, 0, 15.5, 9, 12, 0, e);
    };
    // The tax on the payment is that of 12 × 3000 + 2000 + 5000 less that of 12 × 3000 + 5000.
    const double aufEinmal = jahr(43000).steuern.Lohnsteuer - jahr(41000).steuern.Lohnsteuer;
    EXPECT_EQ(a.Lohnsteuer, std::floor(100 * (6537.0 / 12 + std::floor(aufEinmal))) / 100);
    EXPECT_GT(aufEinmal, 643) << "earlier payments push the payment into a higher rate";
}

TEST(Nettolohn, SumOfEarlierPaymentsAloneChangesNothing) {
    auto e = einstellungen("1", "0", "9");
    Abgaben ohne;
    const double nettoOhne = Nettolohn(3000, e, false, ohne);
    e.Summe_Einmal = "5000";
    Abgaben mit;
    EXPECT_EQ(Nettolohn(3000, e, false, mit), nettoOhne);
    EXPECT_EQ(monatlich(mit), monatlich(ohne));
}

TEST(Nettolohn, NegativeOneTimePaymentIsNotTaxedButPaid) {
    auto e = einstellungen("1", "0", "9");
    Abgaben ohne;
    const double nettoOhne = Nettolohn(3000, e, false, ohne);
    e.Einmal = "-100";
    Abgaben mit;
    EXPECT_EQ(g15(Nettolohn(3000, e, false, mit)), g15(nettoOhne - 100));
    EXPECT_EQ(monatlich(mit), monatlich(ohne));
}

TEST(Nettolohn, SpecialTablePaysTaxesOnly) {
    auto e = einstellungen("1", "0", "9");
    e.LSTTAB = 1;
    Abgaben a;
    const double netto = Nettolohn(3000, e, false, a);
    EXPECT_EQ(a.Tabelle, 1);
    EXPECT_EQ(a.Rentenversicherung + a.Krankenversicherung + a.Pflegeversicherung +
                  a.Arbeitslosenversicherung,
              0);
    EXPECT_EQ(netto, 3000 - a.Lohnsteuer - a.Solidaritaetszuschlag - a.Kirchensteuer);
}

TEST(Nettolohn, ZeroGrossZeroDeductions) {
    Abgaben a;
    EXPECT_EQ(Nettolohn(0, einstellungen(), false, a), 0);
    for (const auto& betrag : monatlich(a)) {
        EXPECT_EQ(betrag, "0");
    }
}

TEST(Nettolohn, PrivateInsuranceIsTheOwnShare) {
    auto e = einstellungen("1");
    e.KV = false;
    e.KV_Beitrag = "500";
    Abgaben a;
    Nettolohn(3000, e, false, a);
    EXPECT_EQ(a.KV_Angabe, 500);
    EXPECT_EQ(g15(a.Krankenversicherung), "250");
    EXPECT_EQ(a.Pflegeversicherung, 0);
}

TEST(Nettolohn, ExtremeGrossStaysFinite) {
    auto e = einstellungen("5", "0", "9");
    e.Einmal = "32767";
    e.Summe_Einmal = "32767";
    e.Freibetrag = "-32768";
    Abgaben a;
    EXPECT_TRUE(std::isfinite(Nettolohn(32767, e, true, a)));
    EXPECT_TRUE(std::isfinite(Nettolohn(-32768, e, false, a)));
}

TEST(Nettolohn, FailedConversionLeavesAbgabenUntouched) {
    Abgaben vorher;
    Nettolohn(3000, einstellungen("1", "0", "9"), false, vorher);

    const auto kvOhneBeitrag = [] {
        auto e = einstellungen("1");
        e.KV = false; // the field still shows its prompt text
        return e;
    };
    const auto mit = [](auto feld, const char* text) {
        auto e = einstellungen("1");
        e.*feld = text;
        return e;
    };
    const Steuereinstellungen fehlerhaft[] = {
        kvOhneBeitrag(),
        mit(&Steuereinstellungen::Freibetrag, "abc"),
        mit(&Steuereinstellungen::Einmal, "40000"),
        mit(&Steuereinstellungen::Summe_Einmal, ""),
        mit(&Steuereinstellungen::Kirche, "x"),
        mit(&Steuereinstellungen::Kindfrei, ""),
        mit(&Steuereinstellungen::Steuerklasse, ""),
        mit(&Steuereinstellungen::Steuerklasse, "7"),
    };
    for (const auto& e : fehlerhaft) {
        Abgaben a = vorher;
        EXPECT_THROW(Nettolohn(1500, e, false, a), Rechenfehler);
        EXPECT_EQ(monatlich(a), monatlich(vorher));
        EXPECT_EQ(a.KV_Angabe, vorher.KV_Angabe);
        EXPECT_EQ(a.Tabelle, vorher.Tabelle);
    }
}

TEST(Nettolohn, HandMadeClassOutsideTheTablesLeavesAbgabenUntouched) {
    Abgaben vorher;
    Nettolohn(3000, einstellungen("1", "0", "9"), false, vorher);
    Laufwerte werte = Laufwerte_lesen(einstellungen("1"), false);
    werte.Steuerklasse = 7;
    werte.Tabelle = 1;
    werte.KV_Wert = 300;
    Abgaben a = vorher;
    EXPECT_THROW(Nettolohn(1500, werte, einstellungen("1"), a), Rechenfehler);
    EXPECT_EQ(a, vorher);
}

TEST(Nettolohn, WholeEuroSettingsRoundHalfToEven) {
    auto e = einstellungen("1");
    e.KV = false;
    e.KV_Beitrag = "500,5";
    Abgaben a;
    Nettolohn(3000, e, false, a);
    EXPECT_EQ(a.KV_Angabe, 500);
    e.KV_Beitrag = "501,5";
    Nettolohn(3000, e, false, a);
    EXPECT_EQ(a.KV_Angabe, 502);
}
