// The fixtures of real producers beside this file: each workforce file gives the TAB file's
// batch output and window list, and each case file reads as its table row says (`--zellen`)
// or is refused with its reason (`--stapel`).

#include "belegschaft/Belegschaft.h"
#include "tests/cli/Programmlauf.h"
#include "tests/support/Zeilenname.h"

#include <sys/stat.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const std::filesystem::path proben = BRIVANO_PROBEN;

bool enthaelt(const std::string& text, const std::string& teil) {
    return text.find(teil) != std::string::npos;
}

std::string tabDatei() {
    return ganzeDatei(proben / "belegschaft.tab");
}

// The TAB file as `--zellen` shows a sheet: each row's cells up to its last non-empty one.
std::string ohneLeereEnden(const std::string& tab) {
    std::string zellen;
    for (const std::string& zeile : zeilenDer(tab)) {
        zellen += zeile.substr(0, zeile.find_last_not_of('\t') + 1) + "\n";
    }
    return zellen;
}

// The same workforce as each producer saves it.
const char* const belegschaften[] = {
    "belegschaft-libreoffice.xlsx",    "belegschaft-libreoffice.ods", "belegschaft-gnumeric.xlsx",
    "belegschaft-gnumeric.ods",        "belegschaft-openpyxl.xlsx",   "belegschaft-pandas.xlsx",
    "belegschaft-xlsxwriter.xlsx",     "belegschaft-exceljs.xlsx",    "belegschaft-libreoffice.csv",
    "belegschaft-libreoffice-1252.csv"};

TEST(Proben, EveryProducersWorkforceGivesTheTabFilesLines) {
    const Programmlauf ausTab = aufrufen({"--stapel", "-", "--tsv", "kug"}, tabDatei());
    ASSERT_EQ(ausTab.rc, 0) << ausTab.fehler;
    // The TAB file's own reading, as typed: 2500,5 with 5 of 35 hours cut, class I.
    ASSERT_TRUE(ausTab.aus.starts_with("Müller\t2143\t1\t0,5\t9\t")) << ausTab.aus;
    for (const char* datei : belegschaften) {
        const Programmlauf lauf = aufrufen({"--stapel", (proben / datei).string(), "--tsv", "kug"});
        EXPECT_EQ(lauf.rc, 0) << datei << "\n" << lauf.fehler;
        EXPECT_EQ(lauf.fehler, "") << datei;
        EXPECT_EQ(lauf.aus, ausTab.aus) << datei;
        // What each file holds, cell by cell, is the TAB file.
        const Programmlauf zellen = aufrufen({"--zellen", (proben / datei).string()});
        EXPECT_EQ(zellen.rc, 0) << datei << "\n" << zellen.fehler;
        EXPECT_EQ(zellen.aus, ohneLeereEnden(tabDatei())) << datei;
    }
}

// The window's list computed from a file: per row its name, gross as read, allowance, amount
// paid out and net loss, or its cause.
std::vector<std::string> imFenster(const std::string& inhalt) {
    using namespace brivano::belegschaft;
    Belegschaftsdatei datei = belegschaftLesen(inhalt);
    Spaltenzuordnung spalten = spaltenZuordnen(datei.kopf);
    Belegschaft liste(std::move(datei), std::move(spalten), brivano::startzustand());
    std::atomic<bool> abbrechen{false};
    std::atomic<std::size_t> fertig{0};
    liste.rechnen(2, abbrechen, fertig);
    std::vector<std::string> zeilen;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const Zeilenergebnis& e = liste[i].ergebnis;
        zeilen.push_back(liste.stand(i) == Zeilenstand::gerechnet
                             ? e.name + "\t" + e.brutto + "\t" + e.felder.KUG_OUT + "\t" +
                                   e.felder.Ueberweisung + "\t" + e.felder.NETTOVERLUST
                             : e.name + ": " + e.grund);
    }
    return zeilen;
}

TEST(Proben, EveryProducersWorkforceGivesTheWindowTheTabFilesFigures) {
    const std::vector<std::string> ausTab = imFenster(tabDatei());
    ASSERT_EQ(ausTab.size(), 6u);
    EXPECT_TRUE(ausTab[0].starts_with("Müller\t2500,5\t")) << ausTab[0];
    EXPECT_TRUE(ausTab[5].starts_with("Chef \"Otto\" Süß\t5600\t")) << ausTab[5];
    for (const char* datei : belegschaften) {
        EXPECT_EQ(imFenster(ganzeDatei(proben / datei)), ausTab) << datei;
    }
}

// One case file: what `--zellen` shows (none: refused with exit 3) with a text its stderr holds,
// and what the batch makes of it: its exit code, a text its stderr holds (an empty text: stderr
// stays empty), and the TAB input whose batch output it gives (none: no line at all).
struct Fall {
    std::string name;
    std::string datei;
    std::optional<std::string> zellen;
    std::string zellenFehler;
    std::vector<std::string> optionen; // more options of the batch
    int stapelRc;
    std::string stapelFehler;
    std::optional<std::string> gleichTab;
};

// gtest names a failing case by its file, not by its bytes.
void PrintTo(const Fall& fall, std::ostream* aus) {
    *aus << fall.datei;
}

const char* const kopfVier = "name\tbrutto\tstundenreduktion\tsteuerklasse\n";

std::string mitKopf(const char* zeilen) {
    return std::string(kopfVier) + zeilen;
}

class Faelle : public testing::TestWithParam<Fall> {};

TEST_P(Faelle, ReadAsTheTableSays) {
    const Fall& fall = GetParam();
    const std::string datei = (proben / "faelle" / fall.datei).string();
    const Programmlauf zellen = aufrufen({"--zellen", datei});
    if (fall.zellen) {
        EXPECT_EQ(zellen.rc, 0) << zellen.fehler;
        EXPECT_EQ(zellen.aus, *fall.zellen);
    } else {
        EXPECT_EQ(zellen.rc, 3) << zellen.aus;
    }
    // No message expected: none at all.
    EXPECT_TRUE(fall.zellenFehler.empty() ? zellen.fehler.empty()
                                          : enthaelt(zellen.fehler, fall.zellenFehler))
        << zellen.fehler;
    std::vector<std::string> argumente = {"--stapel", datei, "--tsv", "kug"};
    argumente.insert(argumente.end(), fall.optionen.begin(), fall.optionen.end());
    const Programmlauf stapel = aufrufen(argumente);
    EXPECT_EQ(stapel.rc, fall.stapelRc) << stapel.fehler;
    EXPECT_TRUE(fall.stapelFehler.empty() ? stapel.fehler.empty()
                                          : enthaelt(stapel.fehler, fall.stapelFehler))
        << stapel.fehler;
    if (fall.gleichTab) {
        const Programmlauf ausTab = aufrufen({"--stapel", "-", "--tsv", "kug"}, *fall.gleichTab);
        ASSERT_EQ(ausTab.rc, 0) << ausTab.fehler;
        ASSERT_NE(ausTab.aus, "");
        EXPECT_EQ(stapel.aus, ausTab.aus);
    } else {
        EXPECT_EQ(stapel.aus, "");
    }
}

const std::string muellerWeiss = mitKopf("Müller\t2500\t10\t1\nWeiß\t3100\t5\t4\n");
const std::string summe = mitKopf("Müller\t2500\t10\t1\nWeiß\t3100\t5\t4\nSchäfer\t1800\t0\t3\n"
                                  "Summe\t7400\t15\n");
const std::string summeFormel = muellerWeiss + "\t5600\n";
const std::string gesamt = muellerWeiss + "GESAMT\t5600\t15\n";
const std::string kopf = "Personalnummer\tName\tBrutto\tSteuerklasse\tStundenreduktion\n"
                         "4711\tMüller\t2500\t1\t10\n4712\tWeiß\t3100\t4\t5\n";
const std::string wahrheitswerte = "name\tbrutto\tstundenreduktion\tsteuerklasse\tueber-23\n"
                                   "Müller\t3000\t10\t1\tFALSCH\nWeiß\tWAHR\t10\t1\tWAHR\n";
const std::string waehrungProzent = "name\tbrutto\tstundenreduktion\tsteuerklasse\tkirchensteuer\n"
                                    "Müller\t2500\t10\t1\t0,09\nWeiß\t0,25\t10\t1\n";
const std::string verbunden = "name\tbrutto\tstundenreduktion\tsteuerklasse\teinmalzahlung\t"
                              "freibetrag\nMüller\t3000\t10\t1\t\t2400\n";
const std::string betragstext = mitKopf("Müller\t#DIV/0!\t10\t1\nWeiß\t3.100,00 €\t5\t4\n");
const std::string leerzeile = "name\tbrutto\nAnna\t2500\n\nBert\tabc\n";

const Fall faelle[] = {
    // openpyxl and pandas name the sheet with an absolute target.
    {"AbsoluteTargetOfPandas",
     "absolut.xlsx",
     "name\tbrutto\tsteuerklasse\tstundenreduktion\nMeier\t2500\t1\t10\n",
     "",
     {},
     0,
     "",
     "name\tbrutto\tsteuerklasse\tstundenreduktion\nMeier\t2500\t1\t10\n"},
    // A gross in € by its value, church tax 9 % as 9; a percentage as a gross is refused.
    {"OdsCurrencyAndPercentage",
     "waehrung-prozent.ods",
     waehrungProzent,
     "",
     {},
     1,
     "Zeile 3, Spalte brutto: ist ein Prozentwert (25 %)",
     "name\tbrutto\tstundenreduktion\tsteuerklasse\tkirchensteuer\nMüller\t2500\t10\t1\t9\n"},
    {"XlsxCurrencyAndPercentage",
     "waehrung-prozent.xlsx",
     waehrungProzent,
     "",
     {},
     1,
     "Zeile 3, Spalte brutto: ist ein Prozentwert (25 %)",
     "name\tbrutto\tstundenreduktion\tsteuerklasse\tkirchensteuer\nMüller\t2500\t10\t1\t9\n"},
    // The class merged over the one-time payment: the allowance stays in its column.
    {"OdsCoveredCellKeepsItsPlace", "verbunden.ods", verbunden, "", {}, 0, "", verbunden},
    {"XlsxMergedCellKeepsItsPlace", "verbunden.xlsx", verbunden, "", {}, 0, "", verbunden},
    // A truth value in a yes/no column is "nein"/"ja", as a gross it is refused.
    {"XlsxTruthValueWithFormula",
     "wahrheitswert.xlsx",
     wahrheitswerte,
     "",
     {},
     1,
     "Zeile 3, Spalte brutto: ist ein Wahrheitswert",
     "name\tbrutto\tstundenreduktion\tsteuerklasse\tueber-23\nMüller\t3000\t10\t1\tnein\n"},
    {"OdsTruthValueWithFormula",
     "wahrheitswert.ods",
     wahrheitswerte,
     "",
     {},
     1,
     "Zeile 3, Spalte brutto: ist ein Wahrheitswert",
     "name\tbrutto\tstundenreduktion\tsteuerklasse\tueber-23\nMüller\t3000\t10\t1\tnein\n"},
    {"FormulaWithoutStoredResult",
     "formel-ohne-ergebnis.xlsx",
     mitKopf("Müller\t\t10\t1\n"),
     "Zeile 2, Spalte B: Formel ohne gespeichertes Ergebnis",
     {},
     1,
     "Zeile 2, Spalte brutto: Formel ohne gespeichertes Ergebnis: die Datei einmal in einem "
     "Tabellenprogramm öffnen und speichern",
     std::nullopt},
    // 3000 in Excel's built-in date format 14 is a date, no gross.
    {"BuiltInDateFormat14",
     "datum14.xlsx",
     mitKopf("Müller\t1908-03-18\t10\t1\n"),
     "",
     {},
     1,
     "Zeile 2, Spalte brutto: ist ein Datum",
     std::nullopt},
    {"BlanksAroundValue",
     "v-leerraum.xlsx",
     mitKopf("Müller\t2500\t10\t1\n"),
     "",
     {},
     0,
     "",
     mitKopf("Müller\t2500\t10\t1\n")},
    // Values no producer writes are refused with their cell, never read as a default.
    {"ValueBeyondDouble",
     "v-1e400.xlsx",
     std::nullopt,
     "Zeile 2, Spalte B: ist keine lesbare Zahl: \"1e400\"",
     {},
     3,
     "Zeile 2, Spalte B: ist keine lesbare Zahl: \"1e400\"",
     std::nullopt},
    {"ValueWithComma",
     "v-komma.xlsx",
     std::nullopt,
     "Zeile 2, Spalte B: ist keine lesbare Zahl: \"2,500\"",
     {},
     3,
     "Zeile 2, Spalte B: ist keine lesbare Zahl: \"2,500\"",
     std::nullopt},
    {"SharedStringIndexOutOfRange",
     "textindex.xlsx",
     std::nullopt,
     "Zeile 3, Spalte A: verweist auf den geteilten Text \"99\"",
     {},
     3,
     "Zeile 3, Spalte A: verweist auf den geteilten Text \"99\"",
     std::nullopt},
    // A clerk's totals row is no employee.
    {"XlsxTotalsRow",
     "summe.xlsx",
     summe,
     "",
     {},
     0,
     "Zeile 5 ist eine Summenzeile",
     mitKopf("Müller\t2500\t10\t1\nWeiß\t3100\t5\t4\nSchäfer\t1800\t0\t3\n")},
    {"OdsTotalsRow",
     "summe.ods",
     summe,
     "",
     {},
     0,
     "Zeile 5 ist eine Summenzeile",
     mitKopf("Müller\t2500\t10\t1\nWeiß\t3100\t5\t4\nSchäfer\t1800\t0\t3\n")},
    // Told by its SUM formula alone, or by its name alone in any case.
    {"XlsxTotalsRowBySumFormula",
     "summe-formel.xlsx",
     summeFormel,
     "",
     {},
     0,
     "Zeile 4 ist eine Summenzeile",
     muellerWeiss},
    {"OdsTotalsRowBySumFormula",
     "summe-formel.ods",
     summeFormel,
     "",
     {},
     0,
     "Zeile 4 ist eine Summenzeile",
     muellerWeiss},
    {"XlsxTotalsRowByName",
     "gesamt.xlsx",
     gesamt,
     "",
     {},
     0,
     "Zeile 4 ist eine Summenzeile",
     muellerWeiss},
    {"OdsTotalsRowByName",
     "gesamt.ods",
     gesamt,
     "",
     {},
     0,
     "Zeile 4 ist eine Summenzeile",
     muellerWeiss},
    // Headers in any case; a column the batch does not know is refused unless left out.
    {"XlsxUnknownColumnRefused", "kopf.xlsx", kopf, "", {}, 2, "--spalte", std::nullopt},
    {"OdsUnknownColumnRefused", "kopf.ods", kopf, "", {}, 2, "\"Personalnummer\"", std::nullopt},
    {"XlsxUnknownColumnLeftOut",
     "kopf.xlsx",
     kopf,
     "",
     {"--spalte", "Personalnummer="},
     0,
     "",
     mitKopf("Müller\t2500\t10\t1\nWeiß\t3100\t5\t4\n")},
    {"OdsUnknownColumnLeftOutInAnyCase",
     "kopf.ods",
     kopf,
     "",
     {"--spalte", "personalnummer="},
     0,
     "",
     mitKopf("Müller\t2500\t10\t1\nWeiß\t3100\t5\t4\n")},
    {"StrictOoxml", "strikt.xlsx", muellerWeiss, "", {}, 0, "", muellerWeiss},
    {"RowsAndCellsWithoutR",
     "ohne-r.xlsx",
     mitKopf("Müller\t2500\t10\t1\n"),
     "",
     {},
     0,
     "",
     mitKopf("Müller\t2500\t10\t1\n")},
    {"XlsxHiddenRowAndColumn", "versteckt.xlsx", muellerWeiss, "", {}, 0, "", muellerWeiss},
    {"OdsHiddenRowAndColumn", "versteckt.ods", muellerWeiss, "", {}, 0, "", muellerWeiss},
    {"RichTextSharedString", "reichtext.xlsx", muellerWeiss, "", {}, 0, "", muellerWeiss},
    // A row after an empty one keeps its sheet row number, also from --ab-zeile on.
    {"XlsxRowAfterEmptyRow",
     "leerzeile.xlsx",
     leerzeile,
     "",
     {},
     1,
     "Zeile 4, Spalte brutto: keine Zahl: abc",
     "name\tbrutto\nAnna\t2500\n"},
    {"OdsRowAfterEmptyRowFromAbZeile",
     "leerzeile.ods",
     leerzeile,
     "",
     {"--ab-zeile", "3"},
     1,
     "Zeile 4, Spalte brutto: keine Zahl: abc",
     std::nullopt},
    {"CsvRowAfterEmptyRowFromAbZeile",
     "leerzeile.csv",
     leerzeile,
     "",
     {"--ab-zeile", "3"},
     1,
     "Zeile 4, Spalte brutto: keine Zahl: abc",
     std::nullopt},
    // --zellen shows the first sheet; the batch reads the one --blatt names.
    {"OdsSheetChosenByBlatt",
     "blatt-maerz.ods",
     "Notizen\nKurzarbeit ab März\n",
     "",
     {"--blatt", "März"},
     0,
     "",
     mitKopf("Müller\t2500\t10\t1\n")},
    {"XlsxSheetChosenByBlatt",
     "blatt-maerz.xlsx",
     "Notizen\nKurzarbeit ab März\n",
     "",
     {"--blatt", "März"},
     0,
     "",
     mitKopf("Müller\t2500\t10\t1\n")},
    // Dates and times are no amounts; an error value is refused with its text, an amount
    // typed as German text is read.
    {"OdsDateAndTime",
     "datum-zeit.ods",
     mitKopf("Müller\t2009-03-18\t12:30:00\t2009-03-18T12:30:00\n"),
     "",
     {},
     1,
     "Zeile 2, Spalte brutto: ist ein Datum",
     std::nullopt},
    {"XlsxDateAndTime",
     "datum-zeit.xlsx",
     mitKopf("Müller\t2009-03-18\t12:30:00\t2009-03-18T12:30:00\n"),
     "",
     {},
     1,
     "Zeile 2, Spalte brutto: ist ein Datum",
     std::nullopt},
    {"OdsErrorValueAndAmountAsText",
     "fehlerwert-betragstext.ods",
     betragstext,
     "",
     {},
     1,
     "Zeile 2, Spalte brutto: ist der Fehlerwert #DIV/0!",
     mitKopf("Weiß\t3100\t5\t4\n")},
    {"XlsxErrorValueAndAmountAsText",
     "fehlerwert-betragstext.xlsx",
     betragstext,
     "",
     {},
     1,
     "Zeile 2, Spalte brutto: ist der Fehlerwert #DIV/0!",
     mitKopf("Weiß\t3100\t5\t4\n")},
    // Limits: a column beyond XFD, entries that unpack far beyond their size.
    {"ColumnBeyondXfd",
     "spalte-zzzz.xlsx",
     std::nullopt,
     "Zelle ZZZZ2: liegt rechts der letzten Spalte XFD",
     {},
     3,
     "Zelle ZZZZ2: liegt rechts der letzten Spalte XFD",
     std::nullopt},
    // 100 MiB in 100 KB, told truly in the zip headers or claimed as 2500 bytes.
    {"ZipBomb",
     "zipbombe.xlsx",
     std::nullopt,
     "xl/worksheets/sheet1.xml würde entpackt 100 MiB groß",
     {},
     3,
     "vermutlich eine Zip-Bombe",
     std::nullopt},
    {"ZipBombWithLyingHeader",
     "zipbombe-luege.xlsx",
     std::nullopt,
     "xl/worksheets/sheet1.xml ist länger, als sein Eintrag sagt",
     {},
     3,
     "xl/worksheets/sheet1.xml ist länger, als sein Eintrag sagt",
     std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Proben, Faelle, testing::ValuesIn(faelle), Zeilenname{});

TEST(Proben, FifoIsRefusedAtOnce) {
    Testordner ordner;
    const auto fifo = ordner.pfad() / "liste.xlsx";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nobody writes into it: a reader that opened it would wait for ever.
    const Programmlauf lauf = starten({"--zellen", fifo.string()}, "", "", "timeout 20 ");
    EXPECT_EQ(lauf.rc, 3) << lauf.fehler;
    EXPECT_TRUE(enthaelt(lauf.fehler, "eine benannte Pipe")) << lauf.fehler;
}

} // namespace
