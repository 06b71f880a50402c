#include "Testmappe.h"
#include "tabelle/Abschirmung.h"
#include "tabelle/Leserkern.h"
#include "tabelle/Tabellenleser.h"
#include "tabelle/Zeilenprotokoll.h"
#include "tabelle/Zellzahl.h"
#include "tests/support/Testordner.h"
#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>
#include <orcus/sax_parser_base.hpp>
#include <orcus/zip_archive.hpp>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using brivano::tabelle::Tabellenart;
using brivano::tabelle::Tabellenfehler;
using brivano::tabelle::Tabellenzeile;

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

class ZahlAlsText : public testing::TestWithParam<Zahlfall> {};

TEST_P(ZahlAlsText, IsTheNumberAsTyped) {
    EXPECT_EQ(brivano::tabelle::zahlAlsText(GetParam().wert), GetParam().text);
}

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
    ASSERT_EQ(zeilen.size(), 5u);
    EXPECT_EQ(zeilen[0].nummer, 1u);
    EXPECT_EQ(texte(zeilen[0]), (Zellen{"name", "brutto", "stundenreduktion", "steuerklasse"}));
    EXPECT_EQ(zeilen[1].nummer, 2u);
    EXPECT_EQ(texte(zeilen[1]), (Zellen{"Meier", "2500,5", "5", "007"}));
    // The empty row 3 is left out; the date in row 4 is a date.
    EXPECT_EQ(zeilen[2].nummer, 4u);
    EXPECT_EQ(zeilen[2].zellen.at(1).art, Zellart::datum);
    EXPECT_EQ(texte(zeilen[2]), (Zellen{"Krause", "2009-03-12", "0,3"}));
    EXPECT_EQ(zeilen[3].nummer, 5u);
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
    optionen.constant_memory = LXW_TRUE;
    lxw_workbook* mappe = workbook_new_opt(pfad.c_str(), &optionen);
    lxw_format* fett = workbook_add_format(mappe);
    format_set_bold(fett);
    worksheet_write_string(workbook_add_worksheet(mappe, "Erstes"), 0, 0, "falsch", nullptr);
    lxw_worksheet* blatt = workbook_add_worksheet(mappe, "Zweites");
    worksheet_write_string(blatt, 0, 0, "name", nullptr);
    lxw_rich_string_tuple teil1{fett, const_cast<char*>("Mül")};
    lxw_rich_string_tuple teil2{nullptr, const_cast<char*>("ler & Co")};
    lxw_rich_string_tuple* teile[] = {&teil1, &teil2, nullptr};
    worksheet_write_rich_string(blatt, 2, 1, teile, nullptr);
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
    EXPECT_EQ(brivano::tabelle::tabellenart(csv), Tabellenart::csv);
    const auto zeilen = lesen(csv);
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_EQ(texte(zeilen[1]), (Zellen{"Müller", "2500,5", "5"}));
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

TEST(Leser, LibraryFailuresAreToldInGerman) {
    using brivano::tabelle::bibliotheksgrund;
    EXPECT_EQ(
        bibliotheksgrund(orcus::sax::malformed_xml_error("mis-matching closing element.", -1)),
        "fehlerhaftes XML im Paket");
    EXPECT_EQ(bibliotheksgrund(orcus::zip_error("failed to seek position")),
              "fehlerhaftes Zip-Archiv");
    EXPECT_EQ(bibliotheksgrund(orcus::general_error("unexpected element")),
              "unerwarteter Aufbau der Tabelle");
}

TEST(Leser, KindIsDecidedByContent) {
    EXPECT_EQ(brivano::tabelle::tabellenart("name\tbrutto\nA;B\t1,5\n"), Tabellenart::tab);
    EXPECT_EQ(brivano::tabelle::tabellenart("name\n\"Chef\n"), Tabellenart::tab);
    const std::string keinPaket("PK\x03\x04kein Paket", 15);
    EXPECT_THROW(brivano::tabelle::tabellenart(keinPaket), Tabellenfehler);
    // The programs themselves only tell a package from text; the reading program refuses it.
    using brivano::tabelle::Dateiart;
    EXPECT_EQ(brivano::tabelle::dateiart(keinPaket), Dateiart::paket);
    EXPECT_EQ(brivano::tabelle::dateiart("name;brutto\n"), Dateiart::csv);
    EXPECT_EQ(brivano::tabelle::dateiart("name\tbrutto\nA;B\t1,5\n"), Dateiart::tab);
    try {
        lesen(keinPaket);
        FAIL() << "a zip archive that is no workbook was read";
    } catch (const Tabellenfehler& f) {
        EXPECT_EQ(f.art(), Tabellenfehler::Art::format);
        EXPECT_STREQ(f.what(), "ist ein Zip-Archiv, aber weder eine .xlsx- noch eine .ods-Tabelle");
    }
    // A TAB file keeps its quotes as they stand, as the batch has always read them.
    EXPECT_EQ(texte(lesen("name\tbrutto\n\"Chef\t1\n").at(1)), (Zellen{"\"Chef", "1"}));
}

} // namespace

namespace {

using brivano::tabelle::Zeilenziel;

// What the reading program writes for `lesen`, as it would reach the parent.
std::string geschrieben(const std::function<void(const Zeilenziel&)>& lesen) {
    const int fd = ::memfd_create("protokoll", MFD_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_TRUE(brivano::tabelle::zeilenSchreiben(fd, lesen));
    EXPECT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    std::string daten = brivano::tabelle::allesLesen(fd);
    ::close(fd);
    return daten;
}

std::vector<Tabellenzeile> empfangen(std::string_view daten) {
    std::vector<Tabellenzeile> zeilen;
    brivano::tabelle::zeilenEmpfangen(daten,
                                      [&](Tabellenzeile&& z) { zeilen.push_back(std::move(z)); });
    return zeilen;
}

std::vector<Tabellenzeile> uebertragen(const std::function<void(const Zeilenziel&)>& lesen) {
    return empfangen(geschrieben(lesen));
}

void zweiZeilen(const Zeilenziel& ziel) {
    using brivano::tabelle::Zelle;
    ziel(Tabellenzeile{1, {Zelle{Zellart::text, "name"}, Zelle{Zellart::text, "brutto"}}});
    ziel(Tabellenzeile{7,
                       {Zelle{Zellart::text, "Jürgen"}, Zelle{Zellart::datum, "2009-03-18"},
                        Zelle{Zellart::zahl, "0,09", 0.09, true, true}}});
}

// The rows come over whole and the failures as they were thrown.
TEST(Zeilenprotokoll, RowsAndFailuresComeOverWhole) {
    const auto zeilen = uebertragen(zweiZeilen);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].nummer, 1u);
    EXPECT_EQ(texte(zeilen[0]), (Zellen{"name", "brutto"}));
    EXPECT_EQ(zeilen[1].nummer, 7u);
    EXPECT_EQ(texte(zeilen[1]), (Zellen{"Jürgen", "2009-03-18", "0,09"}));
    EXPECT_EQ(zeilen[1].zellen[1].art, Zellart::datum);
    EXPECT_EQ(zeilen[1].zellen[2].wert, 0.09);
    EXPECT_TRUE(zeilen[1].zellen[2].prozent);
    EXPECT_TRUE(zeilen[1].zellen[2].summe);
    try {
        uebertragen([](const Zeilenziel&) {
            throw Tabellenfehler(Tabellenfehler::Art::blatt, "kein Tabellenblatt \"X\"");
        });
        FAIL() << "the reader's failure was lost";
    } catch (const Tabellenfehler& f) {
        EXPECT_EQ(f.art(), Tabellenfehler::Art::blatt);
        EXPECT_STREQ(f.what(), "kein Tabellenblatt \"X\"");
    }
    EXPECT_THROW(uebertragen([](const Zeilenziel&) { throw std::bad_alloc(); }), std::bad_alloc);
    try {
        uebertragen([](const Zeilenziel&) { throw std::runtime_error("bad element"); });
        FAIL() << "a foreign failure was lost";
    } catch (const Tabellenfehler& f) {
        EXPECT_EQ(f.art(), Tabellenfehler::Art::format);
        EXPECT_STREQ(f.what(),
                     "lässt sich nicht als Tabelle lesen (unerwarteter Aufbau der Tabelle)");
    }
}

// A reading program that died mid-stream left a text that breaks off: wherever it does, the
// rows before stay handed over and the file is one that cannot be read.
TEST(Zeilenprotokoll, ATextThatBreaksOffIsAFileThatCannotBeRead) {
    const std::string ganz = geschrieben(zweiZeilen);
    // 'Z', number, count, two cells of kind, text of 8+4 and 8+6 bytes, value, marks.
    const std::size_t ersteZeile = 1 + 8 + 8 + (1 + 12 + 8 + 1) + (1 + 14 + 8 + 1);
    const struct {
        std::size_t laenge;
        std::size_t zeilen;
    } faelle[] = {{0, 0}, {5, 0}, {ersteZeile, 1}, {ersteZeile + 20, 1}, {ganz.size() - 1, 2}};
    for (const auto [laenge, vorher] : faelle) {
        std::vector<Tabellenzeile> zeilen;
        try {
            brivano::tabelle::zeilenEmpfangen(
                std::string_view(ganz).substr(0, laenge),
                [&](Tabellenzeile&& z) { zeilen.push_back(std::move(z)); });
            ADD_FAILURE() << "a text cut at " << laenge << " passed for a read file";
        } catch (const Tabellenfehler& f) {
            EXPECT_EQ(f.art(), Tabellenfehler::Art::format);
            EXPECT_STREQ(f.what(), "lässt sich nicht als Tabelle lesen (die Bibliothek liborcus "
                                   "brach beim Lesen ab)");
        }
        EXPECT_EQ(zeilen.size(), vorher) << laenge;
    }
}

// A package whose sheet is broken, read by the real reading program: a German failure, and the
// library's own notes never reach this process's output.
TEST(Abschirmung, ABrokenSheetIsRefusedInGerman) {
    Testordner ordner;
    const auto pfad = (ordner.pfad() / "k.xlsx").string();
    testmappeSchreiben(pfad,
                       {{"Blatt1", {{Text{"name"}, Text{"brutto"}}, {Text{"Anna"}, Zahl{2400}}}}});
    std::string inhalt = brivano::tabelle::dateiLesen(pfad);
    ASSERT_EQ(lesen(inhalt).size(), 2u);
    // The sheet's compressed bytes, right after the name in its entry's local header.
    const std::size_t name = inhalt.find("xl/worksheets/sheet1.xml");
    ASSERT_NE(name, std::string::npos);
    inhalt.replace(name + 24 + 4, 16, 16, 'x');
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    try {
        lesen(inhalt);
        ADD_FAILURE() << "a broken sheet was read";
    } catch (const Tabellenfehler& f) {
        EXPECT_EQ(f.art(), Tabellenfehler::Art::format) << f.what();
        EXPECT_TRUE(std::string_view(f.what()).starts_with("lässt sich nicht als Tabelle lesen ("))
            << f.what();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The reading program is found beside an installed program, and the build tree's only by a
// program in that tree.
TEST(Abschirmung, TheReadingProgramIsFoundBesideTheProgram) {
    Testordner ordner;
    const auto libexec = ordner.pfad() / "libexec" / "brivano";
    std::filesystem::create_directories(libexec);
    std::filesystem::create_directories(ordner.pfad() / "bin");
    const auto programm = libexec / "brivano-tabellenleser";
    std::ofstream(programm) << "#!/bin/sh\n";
    std::filesystem::permissions(programm, std::filesystem::perms::owner_all);
    const std::string neben = (ordner.pfad() / "bin" / "brivano").string();
    EXPECT_EQ(brivano::tabelle::leseprogramm(neben), programm.string());
    std::filesystem::remove(programm);
    EXPECT_EQ(brivano::tabelle::leseprogramm(neben).find(BRIVANO_TEST_BAUBAUM), std::string::npos);
    const std::string imBaum = std::string(BRIVANO_TEST_BAUBAUM) + "/tests/tabelle/tabelle_tests";
    const std::string gefunden = brivano::tabelle::leseprogramm(imBaum);
    EXPECT_FALSE(gefunden.empty());
    EXPECT_TRUE(gefunden.ends_with("/brivano-tabellenleser")) << gefunden;
}

// Threads of the program busy allocating while the workbook is read: the reading program is
// started fresh, so no lock one of them holds can keep it waiting.
TEST(Abschirmung, ReadsWhileOtherThreadsAllocate) {
    Testordner ordner;
    const auto pfad = (ordner.pfad() / "t.xlsx").string();
    testmappeSchreiben(pfad, {{"Blatt1", {{Text{"name"}}, {Text{"Anna"}}, {Text{"Bert"}}}}});
    const std::string inhalt = brivano::tabelle::dateiLesen(pfad);
    std::atomic<bool> fertig{false};
    std::vector<std::thread> faeden;
    for (int i = 0; i < 4; ++i) {
        faeden.emplace_back([&fertig] {
            while (!fertig.load()) {
                std::vector<std::string> viel(64, std::string(200, 'x'));
            }
        });
    }
    for (int lauf = 0; lauf < 20; ++lauf) {
        const auto zeilen = lesen(inhalt);
        ASSERT_EQ(zeilen.size(), 3u);
        EXPECT_EQ(texte(zeilen[2]), Zellen{"Bert"});
    }
    fertig = true;
    for (std::thread& faden : faeden) {
        faden.join();
    }
}

} // namespace
