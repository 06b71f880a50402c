#include "export/Beispielsaetze.h"
#include "tests/support/Einstellungen.h"
#include "tests/support/Exportsatz.h"
#include "textbasis/Windows1252.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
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
                std::string ersatz;
                ASSERT_EQ(beispielName(name, ersatz), erwartet) << laenge << " " << stelle;
            }
        }
    }
}

TEST(Beispielsaetze, NameThatNeedsNoChangeIsTakenWithoutACopy) {
    const std::string name = "Frau Müller";
    std::string ersatz;
    EXPECT_EQ(&beispielName(name, ersatz), &name);
    EXPECT_EQ(&beispielName(std::string(), ersatz), &ersatz);
    EXPECT_EQ(ersatz, "Beispiel");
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

namespace {

// Texts of every length up to 40 as the fields may hold them: digits mostly, now and then an
// umlaut, a character beyond the code page or a broken sequence; some in storage of their own
// although short, as a field that once held a long text keeps it.
std::string zufallsfeld(std::mt19937_64& zufall) {
    static constexpr std::string_view stuecke[] = {"ä", "ß", "€", "ł", "😀", "\xC3", "\xFF", "-"};
    std::string text;
    if (zufall() % 5 == 0) {
        text.reserve(16 + zufall() % 40);
    }
    const std::size_t laenge = zufall() % 4 == 0 ? zufall() % 41 : zufall() % 9;
    while (text.size() < laenge) {
        if (zufall() % 12 == 0) {
            text += stuecke[zufall() % std::size(stuecke)];
        } else {
            text +=
                static_cast<char>(zufall() % 6 == 0 ? 0x20 + zufall() % 0x5F : '0' + zufall() % 10);
        }
    }
    return text;
}

double zufallsbetrag(std::mt19937_64& zufall) {
    switch (zufall() % 4) {
    case 0:
        return 0;
    case 1:
        return static_cast<double>(zufall() % 1000000) / 100;
    case 2:
        return -static_cast<double>(zufall() % 100000) / 100;
    default:
        return std::ldexp(static_cast<double>(zufall() % 1000000007),
                          static_cast<int>(zufall() % 60) - 30);
    }
}

} // namespace

// The lines written in place for the batches are the field lists joined, and in Windows-1252 what
// the code page makes of those, byte for byte, one by one and both at once: for random names (with
// control characters, umlauts, characters beyond the code page, of every length), settings and
// result texts of every length and kind of storage, and numbers; many lines into one buffer, as a
// batch writes them.
TEST(Beispielsaetze, LinesWrittenInPlaceAreTheFieldListsJoinedInBothEncodings) {
    std::mt19937_64 zufall(19);
    for (const bool windows1252 : {false, true}) {
        Zeilenpuffer kug;
        Zeilenpuffer abgaben;
        Zeilenpuffer beideKug;
        Zeilenpuffer beideAbgaben;
        std::string erwartetKug;
        std::string erwartetAbgaben;
        for (int i = 0; i < 3000; ++i) {
            Steuereinstellungen e;
            for (std::string* feld : {&e.Steuerklasse, &e.Kindfrei, &e.Kirche, &e.Freibetrag,
                                      &e.Einmal, &e.Summe_Einmal}) {
                *feld = zufall() % 3 == 0 ? zufallsfeld(zufall) : std::to_string(zufall() % 10);
            }
            e.Sachsen = zufall() % 2 == 0;
            Rechnung r;
            for (std::string* feld :
                 {&r.felder.VOLL_NETTO, &r.felder.BME_OUT_2, &r.felder.ETV_NETTO, &r.felder.KUG_OUT,
                  &r.felder.Ueberweisung, &r.felder.NETTOVERLUST}) {
                *feld = zufallsfeld(zufall);
            }
            r.LSt_Brutto = static_cast<std::int16_t>(zufall());
            r.LSt_Netto = zufallsbetrag(zufall);
            r.Regelarbeitszeit = static_cast<std::int16_t>(zufall() % 50);
            r.Reststunden = static_cast<std::int16_t>(zufall());
            Abgaben a;
            for (double* betrag :
                 {&a.Lohnsteuer, &a.Solidaritaetszuschlag, &a.Kirchensteuer, &a.Rentenversicherung,
                  &a.Krankenversicherung, &a.Pflegeversicherung, &a.Arbeitslosenversicherung,
                  &a.KV_Angabe}) {
                *betrag = zufallsbetrag(zufall);
            }
            a.Tabelle = static_cast<std::int16_t>(zufall() % 2);
            std::string name = zufallsfeld(zufall);
            if (zufall() % 10 == 0) {
                name.insert(zufall() % (name.size() + 1), zufall() % 2 == 0 ? "\t" : "\r\n");
            }
            std::string ersatz;
            const Beispiel b{beispielName(name, ersatz), r, e, a};
            const std::string_view ende = windows1252 ? "\r\n" : "\n";
            const auto kodiert = [&](const std::string& zeile) {
                return windows1252 ? nachWindows1252(zeile) : zeile;
            };
            erwartetKug += kodiert(zeile(kugDaten(b), ende));
            erwartetAbgaben += kodiert(zeile(abgabenDaten(b), ende));
            kugZeileAnhaengen(kug, b, ende, windows1252);
            abgabenZeileAnhaengen(abgaben, b, ende, windows1252);
            beideZeilenAnhaengen(beideKug, beideAbgaben, b, ende, windows1252);
            ASSERT_EQ(kug.text(), erwartetKug) << i;
            ASSERT_EQ(abgaben.text(), erwartetAbgaben) << i;
            ASSERT_EQ(beideKug.text(), erwartetKug) << i;
            ASSERT_EQ(beideAbgaben.text(), erwartetAbgaben) << i;
        }
    }
}
