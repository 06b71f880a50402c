#include "berechnung/Klassenvergleich.h"
#include "tests/support/Einstellungen.h"
#include "tests/support/Rechnungseingabe.h"
#include "tests/support/Zeilenname.h"
#include "zahltext/Zahltext.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace brivano;

namespace {

// 3000 € at 35 hours cut by 10, West, no church tax, no child allowance; the class in the
// settings is IV.
Klassenvergleich beispiel(const Ehegatte& ehegatte = {}) {
    return klassenvergleichErmitteln(rechnung("3000", "10"), einstellungen("4"), false, ehegatte);
}

struct Klassenfall {
    const char* name;
    int klasse;
    const char* KUG;
    const char* ETV_NETTO;
    const char* Ueberweisung;
    const char* VOLL_NETTO;
    const char* NETTOVERLUST;
};

// Worked by hand from the rules. The net pay for 35 hours of class IV is that of class I with
// 9 % church tax (1739,52) plus its church tax 49,02. Class III: wage tax 270,16 as with a
// child allowance, surcharge 14,85 (5,5 % of 3242 a year, under the zone's 20 % of 3242 - 1944),
// nursing care 36,75 with the childless surcharge: 3000 - 270,16 - 14,85 - 298,5 - 259,5 - 36,75
// - 42 = 2078,24. Each amount paid out is the allowance plus the net pay for 25 hours.
const Klassenfall klassenfaelle[] = {
    {"III", 3, "274,22", "1624,82", "1899,04", "2078,24", "179,2"},
    {"IV", 4, "246,96", "1380,45", "1627,41", "1788,54", "161,13"},
    {"V", 5, "179,45", "1045,31", "1224,76", "1341,49", "116,73"},
};

class Klassenzeilen : public testing::TestWithParam<Klassenfall> {};

TEST_P(Klassenzeilen, RowOf3000CutBy10) {
    const Klassenfall& f = GetParam();
    const Klassenvergleich v = beispiel();
    const Klassenzeile& k = v.klassen[static_cast<std::size_t>(f.klasse - 1)];
    ASSERT_TRUE(k.vollstaendig) << k.abbruch;
    EXPECT_EQ(k.titel, f.name);
    EXPECT_EQ(k.Steuerklasse, f.klasse);
    EXPECT_EQ(k.felder.KUG_OUT, f.KUG);
    EXPECT_EQ(k.felder.ETV_NETTO, f.ETV_NETTO);
    EXPECT_EQ(k.felder.Ueberweisung, f.Ueberweisung);
    EXPECT_EQ(k.felder.VOLL_NETTO, f.VOLL_NETTO);
    EXPECT_EQ(k.felder.NETTOVERLUST, f.NETTOVERLUST);
}

INSTANTIATE_TEST_SUITE_P(Klassenvergleich, Klassenzeilen, testing::ValuesIn(klassenfaelle),
                         Zeilenname{});

} // namespace

TEST(Klassenvergleich, SixClassesInOrderWithTheCurrentOneMarked) {
    const Klassenvergleich v = beispiel();
    EXPECT_EQ(v.Regelarbeitszeit, 35);
    EXPECT_EQ(v.Reststunden, 25);
    const char* titel[] = {"I", "II", "III", "IV", "V", "VI"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(v.klassen[i].titel, titel[i]);
        EXPECT_EQ(v.klassen[i].eingestellt, i == 3) << titel[i];
        EXPECT_TRUE(v.klassen[i].vollstaendig);
    }
    EXPECT_EQ(v.klassen[0].felder.Ueberweisung, v.klassen[3].felder.Ueberweisung)
        << "classes I and IV tax alike";
    EXPECT_TRUE(v.paare.empty()) << "no spouse's gross, no couple";

    for (const Klassenzeile& k :
         klassenvergleichErmitteln(rechnung("3000", "10"), einstellungen(""), false).klassen) {
        EXPECT_FALSE(k.eingestellt) << "no class chosen yet: " << k.titel;
    }
}

// The employee's amount paid out plus the spouse's full net pay in the partner class: III/V
// 1899,04 + 1341,49, IV/IV 1627,41 + 1788,54, V/III 1224,76 + 2078,24 (the rows above).
TEST(Klassenvergleich, CoupleWithA3000SpouseIsBestOffInIvIv) {
    const Klassenvergleich v = beispiel({"3000", ""});
    ASSERT_EQ(v.paare.size(), 3u);
    const Paarzeile& a = v.paare[0];
    const Paarzeile& b = v.paare[1];
    const Paarzeile& c = v.paare[2];
    EXPECT_EQ(a.titel, "III/V");
    EXPECT_EQ(b.titel, "IV/IV");
    EXPECT_EQ(c.titel, "V/III");
    for (const Paarzeile* p : {&a, &b, &c}) {
        EXPECT_TRUE(p->vollstaendig) << p->abbruch;
    }
    EXPECT_EQ(a.Ueberweisung, "1899,04");
    EXPECT_EQ(a.NettoEhegatte, "1341,49");
    EXPECT_EQ(a.Haushalt, "3240,53");
    EXPECT_EQ(a.Abstand, "-175,42");
    EXPECT_EQ(b.Haushalt, "3415,95");
    EXPECT_EQ(b.Abstand, "0");
    EXPECT_EQ(c.NettoEhegatte, "2078,24");
    EXPECT_EQ(c.Haushalt, "3303");
    EXPECT_EQ(c.Abstand, "-112,95");
    // The allowance of class III and V, and the wage tax of both spouses apart: 3000 in class
    // IV is taxed 544,75 as in class I; III's 270,16 is the splitting tariff's. The employee's
    // is that of the 2142,85 under the cut.
    EXPECT_EQ(a.KUG, "274,22");
    EXPECT_EQ(c.KUG, "179,45");
    EXPECT_EQ(a.Lohnsteuer, "63,33");
    EXPECT_EQ(b.Lohnsteuer, "291,66");
    EXPECT_EQ(c.Lohnsteuer, "609,33");
    EXPECT_EQ(b.LohnsteuerEhegatte, "544,75");
    EXPECT_EQ(c.LohnsteuerEhegatte, "270,16");
}

// The spouse's own church tax of 9 %: their net pay in class IV is that of the wage-tax
// engine's worked example of 3000 in class I with 9 %.
TEST(Klassenvergleich, SpousesOwnChurchTax) {
    const Klassenvergleich v = beispiel({"3000", "9"});
    ASSERT_EQ(v.paare.size(), 3u);
    EXPECT_EQ(v.paare[1].NettoEhegatte, "1739,52");
    EXPECT_EQ(v.paare[1].Ueberweisung, "1627,41") << "the employee keeps no church tax";
}

// The employee's one-time payment and tax-card allowance are not the spouse's: the spouse's net
// pay in class IV stays that of 3000 without them, while the employee's own rows change.
TEST(Klassenvergleich, EmployeesOneTimePaymentIsNotTheSpouses) {
    Steuereinstellungen e = einstellungen("4");
    e.Einmal = "2000";
    e.Freibetrag = "1200";
    const Klassenvergleich v =
        klassenvergleichErmitteln(rechnung("3000", "10"), e, false, {"3000", ""});
    ASSERT_EQ(v.paare.size(), 3u);
    EXPECT_EQ(v.paare[1].NettoEhegatte, "1788,54");
    EXPECT_EQ(v.paare[0].NettoEhegatte, "1341,49");
    EXPECT_NE(v.paare[1].Ueberweisung, "1627,41") << "the employee's payment is theirs";
}

TEST(Klassenvergleich, ClassesThatCannotBeComputedShowTheCause) {
    const Klassenvergleich v =
        klassenvergleichErmitteln(rechnung("3000", "10"), privatOhneBeitrag(), false, {"3000", ""});
    for (const Klassenzeile& k : v.klassen) {
        EXPECT_FALSE(k.vollstaendig);
        EXPECT_EQ(k.abbruch, "Rechnung abgebrochen: privater KV-Beitrag fehlt") << k.titel;
    }
    ASSERT_EQ(v.paare.size(), 3u);
    for (const Paarzeile& p : v.paare) {
        EXPECT_FALSE(p.vollstaendig);
        EXPECT_EQ(p.abbruch, "Rechnung abgebrochen: privater KV-Beitrag fehlt") << p.titel;
        EXPECT_EQ(p.Haushalt, "");
        EXPECT_EQ(p.Abstand, "");
    }
}

TEST(Klassenvergleich, SpousesGrossThatIsNoNumberStopsOnlyTheCouple) {
    const Klassenvergleich v = beispiel({"3000 Euro", ""});
    EXPECT_TRUE(v.klassen[2].vollstaendig);
    ASSERT_EQ(v.paare.size(), 3u);
    for (const Paarzeile& p : v.paare) {
        EXPECT_FALSE(p.vollstaendig);
        EXPECT_EQ(p.abbruch, "Rechnung abgebrochen: Bruttomonatsentgelt Ehegatte ist keine Zahl");
        EXPECT_EQ(p.NettoEhegatte, "");
    }
    EXPECT_EQ(v.paare[0].Ueberweisung, "1899,04") << "the employee's own figures still stand";
}

// Each row is the single example with that class, every other input as it was; each couple's
// row takes the employee's amount paid out and the spouse's example on full hours.
TEST(Klassenvergleich, EveryRowEqualsTheSingleExampleWithThatClass) {
    std::mt19937_64 zufall{2009};
    const auto aus = [&](std::initializer_list<const char*> texte) {
        return std::string(*(texte.begin() + zufall() % texte.size()));
    };
    const auto betrag = [&](unsigned grenze) {
        std::string text = std::to_string(zufall() % grenze);
        if (zufall() % 2 == 0) {
            text += "," + std::to_string(zufall() % 100);
        }
        return text;
    };
    for (int i = 0; i < 300; ++i) {
        const bool stunden35 = zufall() % 2 == 0;
        const int regel = stunden35 ? 35 : 40;
        const std::string cut = std::to_string(zufall() % static_cast<unsigned>(regel + 1));
        const std::string brutto = zufall() % 25 == 0 ? "abc" : betrag(9000);
        Rechnung r = rechnung(brutto.c_str(), cut.c_str(), stunden35);
        Steuereinstellungen e =
            einstellungen(aus({"1", "2", "3", "4", "5", "6"}), aus({"0", "0,5", "1", "2,5", "10"}),
                          aus({"0", "8", "9"}));
        e.LSTTAB = zufall() % 8 == 0 ? 1 : 0;
        e.KV = zufall() % 10 != 0;
        e.KV_Beitrag = zufall() % 2 == 0 ? betrag(600) : KV_Beitrag_Hinweis;
        e.Freibetrag = zufall() % 4 == 0 ? betrag(5000) : "0";
        e.Einmal = zufall() % 4 == 0 ? betrag(4000) : "0";
        e.Summe_Einmal = zufall() % 4 == 0 ? betrag(4000) : "0";
        e.Pflegezu = zufall() % 3 != 0;
        e.Sachsen = zufall() % 5 == 0;
        const bool ost = e.Sachsen || zufall() % 3 == 0;
        const Ehegatte ehegatte{zufall() % 20 == 0 ? "x" : betrag(9000),
                                zufall() % 2 == 0 ? "" : aus({"0", "8", "9"})};

        const Klassenvergleich v = klassenvergleichErmitteln(r, e, ost, ehegatte);
        for (int klasse = 1; klasse <= 6; ++klasse) {
            Rechnung einzeln = r;
            Steuereinstellungen ek = e;
            ek.Steuerklasse = std::to_string(klasse);
            Abgaben a;
            const bool fertig = BERECHNEN(einzeln, ek, ost, a).vollstaendig();
            const Klassenzeile& k = v.klassen[static_cast<std::size_t>(klasse - 1)];
            ASSERT_EQ(k.vollstaendig, fertig) << i << " class " << klasse;
            ASSERT_EQ(k.abbruch.empty(), fertig) << i << " class " << klasse;
            const Ergebnisfelder& f = einzeln.felder;
            ASSERT_EQ(k.felder.KUG_OUT, f.KUG_OUT) << i << " class " << klasse;
            ASSERT_EQ(k.felder.ETV_NETTO, f.ETV_NETTO) << i << " class " << klasse;
            ASSERT_EQ(k.felder.Ueberweisung, f.Ueberweisung) << i << " class " << klasse;
            ASSERT_EQ(k.felder.VOLL_NETTO, f.VOLL_NETTO) << i << " class " << klasse;
            ASSERT_EQ(k.felder.NETTOVERLUST, f.NETTOVERLUST) << i << " class " << klasse;
        }
        ASSERT_EQ(v.paare.size(), 3u);
        for (const Paarzeile& p : v.paare) {
            Rechnung partner = rechnung(ehegatte.Bruttomonatsentgelt.c_str(), "0", stunden35);
            Steuereinstellungen ep = e;
            ep.Steuerklasse = std::to_string(p.SteuerklasseEhegatte);
            if (!ehegatte.Kirche.empty()) {
                ep.Kirche = ehegatte.Kirche;
            }
            ep.Einmal = ep.Summe_Einmal = ep.Freibetrag = "0";
            Abgaben a;
            const bool fertig = BERECHNEN(partner, ep, ost, a).vollstaendig();
            const Klassenzeile& selbst = v.klassen[static_cast<std::size_t>(p.Steuerklasse - 1)];
            ASSERT_EQ(p.vollstaendig, fertig && selbst.vollstaendig) << i << " " << p.titel;
            if (p.vollstaendig) {
                ASSERT_EQ(p.Ueberweisung, selbst.felder.Ueberweisung) << i << " " << p.titel;
                ASSERT_EQ(p.NettoEhegatte, partner.felder.VOLL_NETTO) << i << " " << p.titel;
            } else {
                ASSERT_FALSE(p.abbruch.empty()) << i << " " << p.titel;
            }
        }
    }
}
