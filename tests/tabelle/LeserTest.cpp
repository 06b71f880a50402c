/*
 * Checks how spreadsheet and CSV content becomes rows of text cells, and how a number cell becomes
 * text. Most tests build their input on the spot, either a workbook written with libxlsxwriter and
 * read back as bytes or a CSV string, and pass it through `lesen`, which gathers the rows the
 * reader hands to its callback. They then compare row numbers and cell texts, or the German
 * message of the `Tabellenfehler` thrown. Two tests skip that path: one holds the quick number
 * formatting against the rounding one, the other drives the row builder directly. The tests share
 * no state, so they can run in any order.
 */
#include "Testmappe.h"
#include "tabelle/Tabellenleser.h"
#include "tabelle/Zeilenbau.h"
#include "tabelle/Zellzahl.h"
#include "tests/support/Testordner.h"
#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

namespace {

using brivano::tabelle::Tabellenfehler;
using brivano::tabelle::Tabellenzeile;

// Collects the rows in the order the reader delivers them. A `Tabellenfehler` passes straight
// through to the caller, and the rows gathered until then are lost with the vector. Without a
// sheet name, a workbook of two sheets gives the rows of its first, as ASheetIsChosenByItsName
// shows.
std::vector<Tabellenzeile> lesen(const std::string& inhalt, std::string_view blatt = "") {
    std::vector<Tabellenzeile> zeilen;
    brivano::tabelle::zeilenLesen(inhalt, blatt,
                                  [&](Tabellenzeile&& z) { zeilen.push_back(std::move(z)); });
    return zeilen;
}

using Zellen = std::vector<std::string>;
using brivano::tabelle::Zellart;

// The texts of a row's cells.
Zellen texte(const Tabellenzeile& zeile) {
    // Drops the row number and the kind of each cell, so a test that cares about either has to
    // check it separately.
    Zellen t;
    for (const auto& zelle : zeile.zellen) {
        t.push_back(zelle.text);
    }
    return t;
}

struct Zahlfall {
    const char* name;
    double wert;
    const char* text;
};

// The instances below run under the suite name Zelle/ZahlAlsText, so the plain TEST named
// ZahlAlsText further down can share the name without sharing this fixture.
class ZahlAlsText : public testing::TestWithParam<Zahlfall> {};

TEST_P(ZahlAlsText, IsTheNumberAsTyped) {
    EXPECT_EQ(brivano::tabelle::zahlAlsText(GetParam().wert), GetParam().text);
}

// The two limits work together. 1234567890.123456 has ten digits before the comma, so fifteen in
// all leave five decimals: 12346 after rounding. 0.123456789012 is cut by the ten decimals
// instead, giving 0,1234567890, and the trailing zero is dropped. Noise as in 0.1 + 0.2 =
// 0.30000000000000004 lies beyond both limits and vanishes.
INSTANTIATE_TEST_SUITE_P(
    Zelle, ZahlAlsText,
    testing::Values(Zahlfall{"DecimalComma", 2500.5, "2500,5"}, Zahlfall{"WholeNumber", 7, "7"},
                    Zahlfall{"NegativeCents", -12.25, "-12,25"},
                    Zahlfall{"FormulaNoiseAbove", 0.1 + 0.2, "0,3"},
                    Zahlfall{"FormulaNoiseBelow", 2500.4999999999995, "2500,5"},
                    Zahlfall{"TenDecimalsAtMost", 0.123456789012, "0,123456789"},
                    Zahlfall{"FifteenDigitsAtMost", 1234567890.123456, "1234567890,12346"},
                    Zahlfall{"TinyIsZero", 1e-12, "0"}, Zahlfall{"NegativeZero", -0.0, "0"},
                    Zahlfall{"LargeWithoutExponent", 1e20, "100000000000000000000"}),
    Zeilenname{});

// The text is found the fast way where the shortest text of the double already has few enough
// decimals; it must be the very text rounding gives, for amounts, for values whose last allowed
// decimal is a 5, next to powers of ten, and for doubles of every size and bit pattern.
TEST(ZahlAlsText, TheFastWayGivesTheRoundedTextForEveryValue) {
    std::vector<double> werte;
    for (int cent = -300000; cent <= 300000; cent += 7) {
        werte.push_back(cent / 100.0);
        // The sum is evaluated from left to right and rounded at each step, so it often ends a few
        // last bits beside the amount, as a formula in a sheet would.
        werte.push_back(cent / 100.0 + 0.1 + 0.2 - 0.3);
    }
    for (int k = -12; k <= 17; ++k) {
        const double zehner = std::pow(10.0, k);
        // The last value adds half a unit of the tenth decimal, where rounding has to choose a
        // side. The neighbouring doubles below and above are added too, so that both sides of each
        // such point are covered.
        for (const double w : {zehner, 5 * zehner, 1.5 * zehner, 0.5e-10 + zehner}) {
            werte.push_back(std::nextafter(w, 0.0));
            werte.push_back(w);
            werte.push_back(std::nextafter(w, 1e300));
        }
    }
    // The fixed seed repeats the same values on each run with the same standard library, so a
    // difference found once can be found again.
    std::mt19937_64 zufall(20090101);
    std::uniform_real_distribution<double> exponent(-14, 17);
    std::uniform_real_distribution<double> ziffern(1, 10);
    for (int i = 0; i < 200000; ++i) {
        // Rounding the exponent down gives whole powers from -14 to 16, which spreads the values
        // evenly over the sizes instead of crowding them near the largest.
        const double w = ziffern(zufall) * std::pow(10.0, std::floor(exponent(zufall)));
        werte.push_back(i % 2 == 0 ? w : -w);
        // A decimal with 1 to 14 digits after the comma, as a cell holds one.
        const double stellen = std::pow(10.0, static_cast<double>(i % 14 + 1));
        werte.push_back(std::round(w * stellen) / stellen);
        double bits = 0;
        const std::uint64_t muster = zufall();
        // Copying the bytes turns random bits into a double without undefined behaviour. About one
        // pattern in 2048 is an infinity or a NaN, so the two ways must agree on those as well.
        std::memcpy(&bits, &muster, sizeof bits);
        werte.push_back(bits);
    }
    std::size_t verschieden = 0;
    for (const double w : werte) {
        if (brivano::tabelle::zahlAlsText(w) != brivano::tabelle::zahlAlsTextGerundet(w)) {
            // Hexfloat shows a finite double exactly, where the default decimal output would hide
            // the last bits that matter here.
            ADD_FAILURE() << std::hexfloat << w << ": " << brivano::tabelle::zahlAlsText(w)
                          << " != " << brivano::tabelle::zahlAlsTextGerundet(w);
            // Stops after ten differences, since one mistake could otherwise print hundreds of
            // thousands of lines.
            if (++verschieden == 10) {
                break;
            }
        }
    }
}

// A row whose last cell far right is empty is handed on without the room that cell took: the
// window keeps every row, and 100,000 such rows would otherwise hold tens of GiB.
TEST(Zeilenbau, ARowKeepsNoRoomForTheEmptyCellsCutOffItsEnd) {
    std::vector<brivano::tabelle::Tabellenzeile> zeilen;
    const std::function<void(brivano::tabelle::Tabellenzeile &&)> ziel =
        [&](brivano::tabelle::Tabellenzeile&& z) { zeilen.push_back(std::move(z)); };
    brivano::tabelle::Zeilenbau bau(ziel, 1 << 20);
    for (std::size_t nummer = 1; nummer <= 3; ++nummer) {
        bau.zelle(0) = {brivano::tabelle::Zellart::text, "Anna"};
        // Asking for the cell is enough to widen the row to 16384 cells; nothing is put into it.
        bau.zelle(16383); // empty
        ASSERT_TRUE(bau.abgeben(nummer));
    }
    ASSERT_EQ(zeilen.size(), 3U);
    for (const auto& zeile : zeilen) {
        EXPECT_EQ(zeile.zellen.size(), 1U);
        // The size alone would not show the waste, because shrinking a vector keeps its storage.
        // The bound of 100 leaves the allocation some slack, and the second and third row show
        // that a builder used again behaves the same.
        EXPECT_LT(zeile.zellen.capacity(), 100U);
    }
}

struct Ablagefall {
    const char* name;
    Textablage ablage;
};

class XlsxTexte : public testing::TestWithParam<Ablagefall> {};

// Spreadsheet programs keep texts in the shared strings, the program's own workbooks (constant
// memory) inline in the sheet: both read the same.
TEST_P(XlsxTexte, CellsAreTheTextsAsTyped) {
    Testordner ordner;
    const auto pfad = (ordner.pfad() / "a.xlsx").string();
    testmappeSchreiben(
        pfad,
        {{"Belegschaft",
          {{Text{"name"}, Text{"brutto"}, Text{"stundenreduktion"}, Text{"steuerklasse"}},
           {Text{"Meier"}, Zahl{2500.5}, Formel{"=2+3", 5}, Text{"007"}},
           {},
           {Text{"Krause"}, Datum{2009, 3, 12}, Zahl{0.1 + 0.2}},
           {Leer{}, Formel{"=\"Mül\"&\"ler\"", 0}, Leer{}, Zahl{4}},
           {Text{"Jürgen Öztürk-Weiß"}, Text{"A & B <C> \"D\""}, Leer{}, Text{"  Rand  "}}}}},
        GetParam().ablage);
    const auto zeilen = lesen(brivano::tabelle::dateiLesen(pfad));
    // Six rows were written, the third of them without cells.
    ASSERT_EQ(zeilen.size(), 5u);
    EXPECT_EQ(zeilen[0].nummer, 1u);
    EXPECT_EQ(texte(zeilen[0]), (Zellen{"name", "brutto", "stundenreduktion", "steuerklasse"}));
    EXPECT_EQ(zeilen[1].nummer, 2u);
    // "007" was written as a text and must keep its zeros; read as a number it would be 7.
    EXPECT_EQ(texte(zeilen[1]), (Zellen{"Meier", "2500,5", "5", "007"}));
    // The empty row 3 is left out; the date in row 4 is a date.
    EXPECT_EQ(zeilen[2].nummer, 4u);
    // The text 2009-03-12 could also come from a text cell, so the kind is checked as well.
    EXPECT_EQ(zeilen[2].zellen.at(1).art, Zellart::datum);
    EXPECT_EQ(texte(zeilen[2]), (Zellen{"Krause", "2009-03-12", "0,3"}));
    EXPECT_EQ(zeilen[3].nummer, 5u);
    // The reader takes the result stored with a formula and does not calculate: this one would
    // give "Müller", but 0 is stored. The empty cells before and between stay as empty texts, so
    // the 4 keeps its column.
    EXPECT_EQ(texte(zeilen[3]), (Zellen{"", "0", "", "4"}));
    EXPECT_EQ(zeilen[4].nummer, 6u);
    EXPECT_EQ(texte(zeilen[4]), (Zellen{"Jürgen Öztürk-Weiß", "A & B <C> \"D\"", "", "  Rand  "}));
}

INSTANTIATE_TEST_SUITE_P(Leser, XlsxTexte,
                         testing::Values(Ablagefall{"SharedStrings", Textablage::geteilt},
                                         Ablagefall{"InlineStrings", Textablage::inline_}),
                         Zeilenname{});

// A text in runs of different fonts is one text; an inline text on a later sheet is read there.
TEST(Leser, InlineRichTextIsOneTextOnTheSheetChosen) {
    Testordner ordner;
    const auto pfad = (ordner.pfad() / "r.xlsx").string();
    lxw_workbook_options optionen{};
    // In this mode libxlsxwriter writes texts into the sheet itself and lets go of finished rows,
    // so the cells must be written in rising row order.
    optionen.constant_memory = LXW_TRUE;
    lxw_workbook* mappe = workbook_new_opt(pfad.c_str(), &optionen);
    lxw_format* fett = workbook_add_format(mappe);
    format_set_bold(fett);
    worksheet_write_string(workbook_add_worksheet(mappe, "Erstes"), 0, 0, "falsch", nullptr);
    lxw_worksheet* blatt = workbook_add_worksheet(mappe, "Zweites");
    worksheet_write_string(blatt, 0, 0, "name", nullptr);
    lxw_rich_string_tuple teil1{fett, const_cast<char*>("Mül")};
    lxw_rich_string_tuple teil2{nullptr, const_cast<char*>("ler & Co")};
    // The library finds the end of the runs by the null pointer.
    lxw_rich_string_tuple* teile[] = {&teil1, &teil2, nullptr};
    // Row and column count from 0 here: row 2, column 1 is read back as row number 3 with an empty
    // first cell.
    worksheet_write_rich_string(blatt, 2, 1, teile, nullptr);
    // Closing writes the file and frees the workbook, so it has to come before reading, and
    // `mappe` must not be used afterwards.
    ASSERT_EQ(workbook_close(mappe), LXW_NO_ERROR);
    const auto zeilen = lesen(brivano::tabelle::dateiLesen(pfad), "Zweites");
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(texte(zeilen[0]), Zellen{"name"});
    EXPECT_EQ(zeilen[1].nummer, 3u);
    EXPECT_EQ(texte(zeilen[1]), (Zellen{"", "Müller & Co"}));
}

TEST(Leser, ASheetIsChosenByItsName) {
    Testordner ordner;
    const auto pfad = (ordner.pfad() / "b.xlsx").string();
    testmappeSchreiben(pfad, {{"Januar", {{Text{"name"}}, {Text{"Anna"}}}},
                              {"Februar", {{Text{"name"}}, {Text{"Bert"}}}}});
    const std::string inhalt = brivano::tabelle::dateiLesen(pfad);
    EXPECT_EQ(texte(lesen(inhalt).at(1)), Zellen{"Anna"});
    EXPECT_EQ(texte(lesen(inhalt, "Februar").at(1)), Zellen{"Bert"});
    // FAIL() leaves the test without throwing, so the handler does not see it. An exception of
    // another type is not caught here and fails the test through GoogleTest.
    try {
        lesen(inhalt, "März");
        FAIL() << "a missing sheet was read";
    } catch (const Tabellenfehler& f) {
        EXPECT_EQ(f.art(), Tabellenfehler::Art::blatt);
        EXPECT_STREQ(f.what(),
                     "kein Tabellenblatt \"März\" (die Blätter heißen \"Januar\", \"Februar\")");
    }
}

TEST(Leser, GermanCsvWithQuotesCrLfAndWindows1252) {
    // As a spreadsheet program on Windows saves it: ";", CR LF, Windows-1252 ("M\xFCller").
    const std::string csv = "name;brutto;stundenreduktion\r\n"
                            "M\xFCller;2500,5;5\r\n"
                            "\"Chef \"\"Otto\"\"; Leitung\";3100;\r\n"
                            "\r\n"
                            "Jürgen;\"1800\";0\r\n";
    EXPECT_EQ(brivano::tabelle::dateiart(csv), brivano::tabelle::Dateiart::csv);
    const auto zeilen = lesen(csv);
    ASSERT_EQ(zeilen.size(), 4u);
    // This name came as the single byte FC while "Jürgen" stands in the same text as UTF-8; one
    // encoding picked for the whole file would spoil one of the two.
    EXPECT_EQ(texte(zeilen[1]), (Zellen{"Müller", "2500,5", "5"}));
    // The semicolon inside the quotes belongs to the name, the doubled quote becomes one, and the
    // empty field after the last semicolon is cut off.
    EXPECT_EQ(texte(zeilen[2]), (Zellen{"Chef \"Otto\"; Leitung", "3100"}));
    EXPECT_EQ(zeilen[3].nummer, 5u);
    EXPECT_EQ(texte(zeilen[3]), (Zellen{"Jürgen", "1800", "0"}));
    // A comma as the separator when the header line has no semicolon.
    EXPECT_EQ(texte(lesen("name,brutto\nAnna,\"2500,5\"\n").at(1)), (Zellen{"Anna", "2500,5"}));
}

struct Csvfehler {
    const char* name;
    const char* csv;
    const char* meldung;
};

class CsvAnfuehrung : public testing::TestWithParam<Csvfehler> {};

TEST_P(CsvAnfuehrung, IsRefusedWithItsRowInGerman) {
    try {
        lesen(GetParam().csv);
        FAIL() << "read although a quote is wrong";
    } catch (const Tabellenfehler& f) {
        EXPECT_EQ(f.art(), Tabellenfehler::Art::format);
        EXPECT_EQ(std::string(f.what()), GetParam().meldung);
    }
}

// The row named is the one where the quote opens, not the end of the file where its absence shows.
// In the second case the pair after "Bert;" still lies inside the field opened before Chef, so it
// stands for one quote character and closes nothing.
INSTANTIATE_TEST_SUITE_P(
    Leser, CsvAnfuehrung,
    testing::Values(
        // The library would hand "Chef;2500\nBert;3000" as one name and drop Bert unseen.
        Csvfehler{"UnclosedQuoteToTheEnd", "name;brutto\nAnna;1\n\"Chef;2500\nBert;3000\n",
                  "Zeile 3: lässt sich nicht als CSV lesen (ein Anführungszeichen wird nicht "
                  "geschlossen)"},
        Csvfehler{"UnclosedQuoteAfterADoubledOne", "name;brutto\nAnna;1\n\"Chef;2500\nBert;\"\"x\n",
                  "Zeile 3: lässt sich nicht als CSV lesen (ein Anführungszeichen wird nicht "
                  "geschlossen)"},
        Csvfehler{"TextAfterTheClosingQuote", "name;brutto\n\"Chef\" x;2500\n",
                  "Zeile 2: lässt sich nicht als CSV lesen (nach einem Feld in "
                  "Anführungszeichen fehlt der Trenner)"}),
    Zeilenname{});

TEST(Leser, KindIsDecidedByContent) {
    // Starts with the signature of a zip entry and has no archive behind it: the kind is decided
    // by the beginning alone, and the fault shows when the content is read.
    const std::string keinPaket("PK\x03\x04kein Paket", 15);
    using brivano::tabelle::Dateiart;
    EXPECT_EQ(brivano::tabelle::dateiart(keinPaket), Dateiart::paket);
    EXPECT_EQ(brivano::tabelle::dateiart("name;brutto\n"), Dateiart::csv);
    // The tab in the header line decides, although the second line also holds a semicolon and a
    // comma.
    EXPECT_EQ(brivano::tabelle::dateiart("name\tbrutto\nA;B\t1,5\n"), Dateiart::tab);
    try {
        lesen(keinPaket);
        FAIL() << "a zip archive that is no workbook was read";
    } catch (const Tabellenfehler& f) {
        EXPECT_EQ(f.art(), Tabellenfehler::Art::format);
        EXPECT_STREQ(f.what(), "lässt sich nicht als Tabelle lesen (fehlerhaftes Zip-Archiv)");
    }
    // A TAB file keeps its quotes as they stand, as the batch has always read them.
    EXPECT_EQ(texte(lesen("name\tbrutto\n\"Chef\t1\n").at(1)), (Zellen{"\"Chef", "1"}));
}

} // namespace
