#include "export/Beispielsaetze.h"
#include "tests/support/Einstellungen.h"
#include "zahltext/Zahltext.h"

#include <gtest/gtest.h>

using namespace brivano;

TEST(Beispielsaetze, NameDefaultsAndKeepsTheRecordStructure) {
    EXPECT_EQ(beispielName(""), "Beispiel");
    EXPECT_EQ(beispielName("Frau Müller"), "Frau Müller");
    EXPECT_EQ(beispielName("a\tb\r\nc"), "a b  c");
}

TEST(Beispielsaetze, FieldsJoinedByTabWithoutTrailingTab) {
    EXPECT_EQ(zeile({"a", "", "c"}, "\r\n"), "a\t\tc\r\n");
    EXPECT_EQ(zeile({"x"}, "\n"), "x\n");
}

TEST(Beispielsaetze, Windows1252) {
    EXPECT_EQ(nachWindows1252("Kinderfreibeträge Überweisungsbetrag 20€"),
              "Kinderfreibetr\xE4ge \xDC"
              "berweisungsbetrag 20\x80");
    EXPECT_EQ(nachWindows1252("„Zitat“ – ß"), "\x84Zitat\x93 \x96 \xDF");
    // Neither the code page's gaps nor characters beyond it, nor broken UTF-8, pass through.
    EXPECT_EQ(nachWindows1252("\xC2\x81 \xE2\x82 Ω 😀"), "? ?? ? ?");
}

TEST(Beispielsaetze, DataLinesOfACompleteCalculation) {
    auto e = einstellungen("1", "0,5", "9");
    e.Sachsen = true;
    Rechnung r;
    r.Bruttomonatsentgelt = "3000";
    r.Stundenreduktion = "10";
    r.Reststunden = 25;
    Abgaben a;
    ASSERT_EQ(BERECHNEN(r, e, true, a).schritte, alleSchritte);
    const Beispiel b{beispielName(""), r, e, a};

    const auto kug = kugDaten(b);
    ASSERT_EQ(kug.size(), kugKopf().size());
    EXPECT_EQ(kug[0], "Beispiel");
    EXPECT_EQ(kug[1], "2143") << "the whole-euro reduced gross, never the 3000 entered";
    EXPECT_EQ(kug[3], "0,5");
    EXPECT_EQ(kug[5], "15,5");
    EXPECT_EQ(kug[9], "0");
    EXPECT_EQ(kug[10], "ja");
    EXPECT_EQ(kug[11], "35");
    EXPECT_EQ(kug[13], "25");
    EXPECT_EQ(kug[14], "2142,85");
    EXPECT_EQ(kug[16], r.felder.KUG_OUT);

    const auto abg = abgabenDaten(b);
    ASSERT_EQ(abg.size(), abgabenKopf().size());
    EXPECT_EQ(abg[1], "2143");
    EXPECT_EQ(abg[2], r.felder.ETV_NETTO);
    EXPECT_EQ(abg[3], zahlZuText(a.Lohnsteuer));
    EXPECT_EQ(abg[9], zahlZuText(a.Arbeitslosenversicherung));
}
