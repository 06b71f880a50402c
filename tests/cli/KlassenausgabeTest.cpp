/*
 * Tests --klassenvergleich, which computes one example for the six tax classes and, given a
 * spouse's gross pay, adds a block of class pairs for the couple. The calls run through aufrufen
 * and compare stdout as tab-separated text, because column order and number format are part of
 * what is promised. Most argument lists come from mit(), which extends the common example. The
 * parameterised suite at the end covers refused calls, where stdout must stay empty.
 */
#include "Programmlauf.h"
#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>

namespace {

// Names no tax class, since the comparison goes through them itself.
const std::vector<std::string> beispiel{"--brutto", "3000", "--stundenreduktion", "10",
                                        "--klassenvergleich"};

// Works on a copy, with the additions placed after --klassenvergleich.
std::vector<std::string> mit(std::initializer_list<std::string> dazu) {
    std::vector<std::string> argumente = beispiel;
    argumente.insert(argumente.end(), dazu);
    return argumente;
}

} // namespace

// The figures of classes III, IV and V and of the couple are those worked by hand for the flow;
// the others are the single examples with --steuerklasse 1, 2 and 6.
TEST(Klassenausgabe, OneLinePerClassThenTheCouple) {
    const Programmlauf lauf = aufrufen(mit({"--kopf", "--ehegatte-brutto", "3000"}));
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.fehler, "");
    // The rows can be checked by hand. In class III, 274,22 + 1624,82 = 1899,04, and the loss is
    // 2078,24 - 1899,04 = 179,20, printed without its last zero as 179,2. The pair V/III adds the
    // short-time payout of class V to the spouse's full net pay in class III: 1224,76 + 2078,24 =
    // 3303. The spouse's figures equal the class lines because both earn 3000.
    EXPECT_EQ(lauf.aus, "Steuerklasse\tKUG (Nettobetrag)\tNetto für 25 Stunden\t"
                        "Überweisungsbetrag\tNetto für 35 Stunden\tNettoeinbuße\n"
                        "I\t246,96\t1380,45\t1627,41\t1788,54\t161,13\n"
                        "II\t250,08\t1412,72\t1662,8\t1826\t163,2\n"
                        "III\t274,22\t1624,82\t1899,04\t2078,24\t179,2\n"
                        "IV\t246,96\t1380,45\t1627,41\t1788,54\t161,13\n"
                        "V\t179,45\t1045,31\t1224,76\t1341,49\t116,73\n"
                        "VI\t179,13\t1011,9\t1191,03\t1307,56\t116,53\n"
                        "Steuerklassen\tÜberweisungsbetrag\tNetto Ehegatte\tHaushalt\n"
                        "III/V\t1899,04\t1341,49\t3240,53\n"
                        "IV/IV\t1627,41\t1788,54\t3415,95\n"
                        "V/III\t1224,76\t2078,24\t3303\n");

    const Programmlauf ohne = aufrufen(beispiel);
    ASSERT_EQ(ohne.rc, 0) << ohne.fehler;
    // Cuts out the class lines: from behind the first line break up to the couple's header. The
    // search for "Steuerklassen" passes over the first header, where a tab follows "Steuerklasse"
    // instead of the n.
    const std::size_t kopf = lauf.aus.find('\n') + 1;
    EXPECT_EQ(ohne.aus, lauf.aus.substr(kopf, lauf.aus.find("Steuerklassen") - kopf))
        << "without --kopf and a spouse: the six class lines alone";
}

TEST(Klassenausgabe, SpousesChurchTaxChangesOnlyTheSpousesNetPay) {
    const Programmlauf lauf =
        aufrufen(mit({"--ehegatte-brutto", "3000", "--ehegatte-kirchensteuer", "9"}));
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    // The first amount stays at 1627,41 as without church tax, while the spouse's falls from
    // 1788,54 to 1739,52; the sum is 3366,93. The line breaks at both ends make this a match of
    // the whole line.
    EXPECT_NE(lauf.aus.find("\nIV/IV\t1627,41\t1739,52\t3366,93\n"), std::string::npos) << lauf.aus;
}

// The household adds two cent amounts whose doubles sum to -419,549999999999.
TEST(Klassenausgabe, HouseholdIsASumInCents) {
    const Programmlauf lauf = aufrufen({"--brutto",
                                        "172",
                                        "--stundenreduktion",
                                        "11",
                                        "--steuerklasse",
                                        "5",
                                        "--sachsen",
                                        "ja",
                                        "--gebiet",
                                        "ost",
                                        "--kirchensteuer",
                                        "8",
                                        "--krankenversicherung",
                                        "privat",
                                        "--kv-beitrag",
                                        "2,5",
                                        "--einmalzahlung",
                                        "-10583",
                                        "--ehegatte-brutto",
                                        "16841,2",
                                        "--klassenvergleich"});
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    // -10463 + 10043,45 = -419,55. A sum of doubles cut to cents would show -419,54.
    EXPECT_NE(lauf.aus.find("\nV/III\t-10463\t10043,45\t-419,55\n"), std::string::npos) << lauf.aus;
}

// One refused call. Code 1 stands for an example that could not be computed, code 2 for a call
// that is wrong in itself.
struct Aufruffall {
    const char* name;
    // Holds the full list and not just additions to the example, because one case has to leave out
    // --klassenvergleich.
    std::vector<std::string> argumente;
    int rc;
    const char* meldung;
};

class Klassenaufruf : public testing::TestWithParam<Aufruffall> {};

// The empty stdout matters as much as the code: a comparison that fails must not leave some class
// lines behind for a script to read.
TEST_P(Klassenaufruf, FailsWithItsMessageAndPrintsNothing) {
    const Aufruffall& f = GetParam();
    const Programmlauf lauf = aufrufen(f.argumente);
    EXPECT_EQ(lauf.rc, f.rc);
    EXPECT_EQ(lauf.aus, "");
    EXPECT_NE(lauf.fehler.find(f.meldung), std::string::npos) << lauf.fehler;
}

// Note where the codes part: "3000 Euro" as the spouse's gross pay is a failed calculation (1),
// but a church tax of 7 is outside a fixed list and so a usage error (2). The names become part of
// the test names, so googletest needs them unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Klassenausgabe, Klassenaufruf,
    testing::Values(
        Aufruffall{"SpousesGrossNoNumber", mit({"--ehegatte-brutto", "3000 Euro"}), 1,
                   "brivano-rechner: --ehegatte-brutto: keine Zahl"},
        Aufruffall{"ExampleFails", mit({"--krankenversicherung", "privat"}), 1, "--kv-beitrag: "},
        Aufruffall{"SpouseWithoutComparison",
                   {"--brutto", "3000", "--ehegatte-brutto", "3000"},
                   2,
                   "gelten nur mit --klassenvergleich"},
        Aufruffall{"ChurchTaxWithoutSpouse", mit({"--ehegatte-kirchensteuer", "9"}), 2,
                   "--ehegatte-kirchensteuer braucht --ehegatte-brutto"},
        Aufruffall{"ChurchTaxOutsideTheList",
                   mit({"--ehegatte-brutto", "3000", "--ehegatte-kirchensteuer", "7"}), 2,
                   "\"7\" ist nicht erlaubt"},
        Aufruffall{"WithSeries", mit({"--verlauf"}), 2, "--klassenvergleich schreibt nur"},
        Aufruffall{"WithTsv", mit({"--tsv", "kug"}), 2, "--klassenvergleich schreibt nur"}),
    Zeilenname{});
