#include "export/Beispielsaetze.h"
#include "tests/support/Einstellungen.h"
#include "tests/support/Exportsatz.h"

#include <gtest/gtest.h>

#include <string>

using namespace brivano;

TEST(Beispielsaetze, NameDefaultsAndKeepsTheRecordStructure) {
    EXPECT_EQ(beispielName(""), "Beispiel");
    EXPECT_EQ(beispielName("Frau Müller"), "Frau Müller");
    EXPECT_EQ(beispielName("a\tb\r\nc"), "a b  c");
}

// Names are tested eight bytes at a time for a control character: TAB, CR and LF become blanks
// at every place of names of every length, and every other byte, the other control characters
// and those just above CR included, stays.
TEST(Beispielsaetze, NameLosesTabAndLineEndsAtEveryPlace) {
    for (std::size_t laenge = 1; laenge <= 40; ++laenge) {
        for (std::size_t stelle = 0; stelle < laenge; ++stelle) {
            for (const char zeichen : {'\t', '\r', '\n', '\x01', '\x0B', '\x0E', '\x1F', '\xFF'}) {
                std::string name(laenge, 'x');
                name[stelle] = zeichen;
                std::string erwartet = name;
                if (zeichen == '\t' || zeichen == '\r' || zeichen == '\n') {
                    erwartet[stelle] = ' ';
                }
                ASSERT_EQ(beispielName(name), erwartet) << laenge << " " << stelle;
            }
        }
    }
}

TEST(Beispielsaetze, FieldsJoinedByTabWithoutTrailingTab) {
    EXPECT_EQ(zeile({"a", "", "c"}, "\r\n"), "a\t\tc\r\n");
    EXPECT_EQ(zeile({"x"}, "\n"), "x\n");
}

namespace {

// The same example as on the command line: 3000 cut by 10 hours, class I with half a child
// allowance, church tax 9 %, Saxony and so East.
struct Saechsisches {
    Steuereinstellungen e = einstellungen("1", "0,5", "9");
    Rechnung r;
    Abgaben a;
    Saechsisches() {
        e.Sachsen = true;
        r.Bruttomonatsentgelt = "3000";
        r.Stundenreduktion = "10";
        r.Reststunden = 25;
    }
};

} // namespace

TEST(Beispielsaetze, DataLinesOfACompleteCalculation) {
    Saechsisches s;
    Rechnung& r = s.r;
    ASSERT_EQ(BERECHNEN(r, s.e, true, s.a).schritte, alleSchritte);
    const Beispiel b{beispielName(""), r, s.e, s.a};

    const Exportsatz kug(kugKopf(), kugDaten(b));
    ASSERT_EQ(kug.daten().size(), kug.kopf().size());
    EXPECT_EQ(kug["Name"], "Beispiel");
    EXPECT_EQ(kug["Brutto"], "2143") << "the whole-euro reduced gross, never the 3000 entered";
    EXPECT_EQ(kug["Kinderfreibeträge"], "0,5");
    EXPECT_EQ(kug["Krankenkassenbeitrag"], "15,5");
    EXPECT_EQ(kug["Lohnsteuertabelle"], "0");
    EXPECT_EQ(kug["Sonderregel Pflegebeitrag Sachsen"], "ja");
    EXPECT_EQ(kug["Regelarbeitszeit"], "35");
    EXPECT_EQ(kug["Reguläres Nettoeinkommen"], "1743,74");
    EXPECT_EQ(kug["reduzierte Arbeitszeit"], "25");
    EXPECT_EQ(kug["reduziertes Bruttoeinkommen"], "2142,85");
    EXPECT_EQ(kug["reduzierten Nettoeinkommen"], "1358,91");
    EXPECT_EQ(kug["Kurzarbeitsgeld (KUG)"], "275,77");
    EXPECT_EQ(kug["Überweisungsbetrag"], "1634,68");
    EXPECT_EQ(kug["Nettoverlust durch Kurzarbeit"], "109,06");

    const Exportsatz abg(abgabenKopf(), abgabenDaten(b));
    ASSERT_EQ(abg.daten().size(), abg.kopf().size());
    EXPECT_EQ(abg["Brutto"], "2143");
    EXPECT_EQ(abg["Netto"], "1358,91");
    EXPECT_EQ(abg["Lohnsteuer"], "291,66");
    EXPECT_EQ(abg["Solidaritätszuschlag"], "12,22");
    EXPECT_EQ(abg["Pflegeversicherung"], "31,61") << "Saxony: 1,475 % of the gross";
    EXPECT_EQ(abg["Arbeitslosenversicherung"], "30");
}

// The deductions that the command line lists carry the headers of their ABGABEN.txt columns.
// By hand from the whole-euro gross of 2143: pension 9,95 %, health 8,65 %, Saxony's care
// 1,475 %, unemployment 1,4 %; the solidarity surcharge of 12,22 puts the child-reduced annual
// tax at 2666 or 2667 €, of which 9 % a month is 20,00.
TEST(Beispielsaetze, DeductionsCarryTheirHeaders) {
    Saechsisches s;
    ASSERT_EQ(BERECHNEN(s.r, s.e, true, s.a).schritte, alleSchritte);
    const std::vector<std::pair<std::string, std::string>> erwartet = {
        {"Lohnsteuer", "291,66"},
        {"Solidaritätszuschlag", "12,22"},
        {"Kirchensteuer", "20"},
        {"Rentenversicherung", "213,23"},
        {"KV-Beitrag (incl. 0,9%) bzw. Eigenanteil an privatKV", "185,37"},
        {"Pflegeversicherung", "31,61"},
        {"Arbeitslosenversicherung", "30"}};
    EXPECT_EQ(abzuege(s.a), erwartet);
}
