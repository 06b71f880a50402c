/*
 * Runs the program on small CSV, TAB and workbook lists and checks how it reads a header row, maps
 * columns with --spalte and decides which rows count. Most tests write a list into a fresh
 * Testordner, call the program and compare exit code, standard output and message. Lists that
 * describe the README's example in different ways are measured against the one shared line
 * musterzeile, so a change in the computed figures shows up in many tests at once. The exit codes
 * carry the meaning: 0 for a batch computed, 1 when a row was refused while the others go on, 2
 * for a wrong call or header, 3 for a file that cannot be read.
 */
#include "Programmlauf.h"
#include "tests/support/Zeilenname.h"
#include "tests/tabelle/Testmappe.h"

#include <gtest/gtest.h>

namespace {

// An exact, case-sensitive search. An empty `teil` is found in any text, so an expected part left
// empty by mistake would pass unnoticed.
bool enthaelt(const std::string& text, const std::string& teil) {
    return text.find(teil) != std::string::npos;
}

// The README's example as KUG.txt records it: 3000 at 35 hours cut by 10, class I, church tax
// 9 %; the figures of musterrechnung, the health insurance rate 15,5 and the table 0.
const std::string musterzeile =
    "Muster\t2143\t1\t0\t9\t15,5\t0\t0\t0\t0\tnein\t35\t1739,52\t25\t2142,85\t1354,2\t246,96\t"
    "1601,16\t138,36\n";

struct Kopffall {
    std::string name;
    std::string datei; // CSV
    // Appended after the fixed arguments of the batch; empty where the header has to be understood
    // without help.
    std::vector<std::string> optionen;
};

class Kopf : public testing::TestWithParam<Kopffall> {};

// Every header here names the README's example's inputs in another way, so each gives its line.
TEST_P(Kopf, HeaderNamesOfTheClerksListGiveTheExample) {
    // The list goes through a real file, since the .csv ending belongs to the case: cells are
    // split at semicolons here, while the batches on standard input use TABs.
    const Kopffall& fall = GetParam();
    Testordner ordner;
    const auto csv = ordner.schreiben("liste.csv", fall.datei);
    std::vector<std::string> argumente = {"--stapel", csv.string(), "--tsv", "kug"};
    argumente.insert(argumente.end(), fall.optionen.begin(), fall.optionen.end());
    const Programmlauf lauf = aufrufen(argumente);
    EXPECT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, musterzeile);
    // A column left out or mapped is no reason for a notice: standard error stays empty, not
    // merely free of errors.
    EXPECT_EQ(lauf.fehler, "");
}

// In ColumnsMapped the option comes both as two arguments and joined by "=", GEHALT finds the
// header cell Gehalt, and the target may be a window caption or an option with its dashes. In the
// last case "brutto=" takes the column holding 99999 out and Gehalt feeds 3000 in its place; if
// the header's own meaning counted first, brutto would be fed by two columns and the call would
// end with exit 2.
INSTANTIATE_TEST_SUITE_P(
    Tabellenkopf, Kopf,
    testing::Values(
        Kopffall{"OptionNames",
                 "name;brutto;stundenreduktion;steuerklasse;kirchensteuer\n"
                 "Muster;3000;10;1;9\n",
                 {}},
        Kopffall{"AnyCaseAndDashes",
                 "Name;BRUTTO;--Stundenreduktion;SteuerKlasse;--KIRCHENSTEUER\n"
                 "Muster;3000;10;1;9\n",
                 {}},
        Kopffall{"WindowCaptionsWithBlanks",
                 "Name; Bruttomonatsentgelt ;stundenreduktion;Steuerklasse;kinderfreibetrag;"
                 "Kirchensteuer\nMuster;3000;10;1;0;9\n",
                 {}},
        Kopffall{"ColumnLeftOut",
                 "Personalnummer;name;brutto;stundenreduktion;steuerklasse;kirchensteuer\n"
                 "4711;Muster;3000;10;1;9\n",
                 {"--spalte", "personalnummer="}},
        Kopffall{"ColumnsMapped",
                 "Mitarbeiter;Gehalt;stundenreduktion;steuerklasse;Kist\nMuster;3000;10;1;9\n",
                 {"--spalte", "Mitarbeiter=name", "--spalte=GEHALT=Bruttomonatsentgelt", "--spalte",
                  "Kist=--kirchensteuer"}},
        Kopffall{"MappingGoesBeforeTheHeadersOwnMeaning",
                 "name;brutto;Gehalt;stundenreduktion;steuerklasse;kirchensteuer\n"
                 "Muster;99999;3000;10;1;9\n",
                 {"--spalte", "brutto=", "--spalte", "Gehalt=brutto"}}),
    Zeilenname{});

// A header or mapping the program has to turn down before it computes a row. The message is given
// in parts, because the path of the temporary folder stands in front of some of them.
struct Ablehnung {
    std::string name;
    std::string datei; // CSV
    std::vector<std::string> optionen;
    std::vector<std::string> meldung; // each stands in the message
};

class Kopfablehnung : public testing::TestWithParam<Ablehnung> {};

// Exit 2 together with an empty standard output shows that the header is judged before the first
// line is written: several of these lists hold a row that could be computed.
TEST_P(Kopfablehnung, IsAUsageErrorNamingWhatIsWrong) {
    const Ablehnung& fall = GetParam();
    Testordner ordner;
    const auto csv = ordner.schreiben("liste.csv", fall.datei);
    std::vector<std::string> argumente = {"--stapel", csv.string(), "--tsv", "kug"};
    argumente.insert(argumente.end(), fall.optionen.begin(), fall.optionen.end());
    const Programmlauf lauf = aufrufen(argumente);
    EXPECT_EQ(lauf.rc, 2);
    EXPECT_EQ(lauf.aus, "");
    // The parts are searched one by one, so their order in the message is not checked; the part
    // that is missing is printed with the whole message.
    for (const std::string& teil : fall.meldung) {
        EXPECT_TRUE(enthaelt(lauf.fehler, teil)) << teil << "\n" << lauf.fehler;
    }
    EXPECT_TRUE(enthaelt(lauf.fehler, "Hilfe: brivano-rechner --help")) << lauf.fehler;
}

// Rows and columns are counted from 1, so Personalnummer, the second header cell, is Spalte 2. In
// InputFedTwice the column reported is the later one, Gehalt in column 3, as brutto in column 2
// already feeds the input. In ColumnMappedTwice " gehalt " and "Gehalt" are one column once blanks
// and capitals are disregarded, yet the message quotes the spelling as typed.
// HeaderNotInTheFirstRow starts with two empty cells, which is reported differently from an
// unknown name.
INSTANTIATE_TEST_SUITE_P(
    Tabellenkopf, Kopfablehnung,
    testing::Values(
        Ablehnung{"UnknownColumn",
                  "name;Personalnummer;brutto\nMuster;4711;3000\n",
                  {},
                  {"liste.csv, Zeile 1, Spalte 2: unbekannter Spaltenname \"Personalnummer\"\n",
                   "  brutto, regelarbeitszeit, stundenreduktion, gebiet, steuerklasse, "
                   "kinderfreibetrag, kirchensteuer, lohnsteuertabelle, krankenversicherung, "
                   "kv-beitrag, freibetrag, einmalzahlung, bisherige-einmalzahlungen, ueber-23, "
                   "sachsen, name\n",
                   "\"Bruttomonatsentgelt\"", "\"bisherige Einmalzahlungen\"",
                   "--spalte \"Personalnummer=OPTION\" zu, --spalte \"Personalnummer=\" lässt "
                   "sie aus\n"}},
        Ablehnung{"HeaderNotInTheFirstRow",
                  ";\nname;brutto\nMuster;3000\n",
                  {},
                  {"liste.csv, Zeile 1: die erste Zeile nennt keine Spalte, sie muss die "
                   "Kopfzeile sein"}},
        Ablehnung{"TitleAboveTheHeader",
                  "Kurzarbeit März 2009;;\nname;brutto\nMuster;3000\n",
                  {},
                  {"liste.csv, Zeile 1, Spalte 1: unbekannter Spaltenname \"Kurzarbeit März "
                   "2009\"",
                   "\n  steht über der Kopfzeile ein Titel? Die Namen der Spalten müssen in der "
                   "ersten Zeile stehen\n"}},
        Ablehnung{"InputFedTwice",
                  "name;brutto;Gehalt\nMuster;3000;3000\n",
                  {"--spalte", "Gehalt=brutto"},
                  {"Zeile 1, Spalte 3: Spalte \"brutto\" steht zweimal in der Kopfzeile"}},
        Ablehnung{"MappingOfAColumnTheHeaderLacks",
                  "name;brutto\nMuster;3000\n",
                  {"--spalte", "Lohn=brutto"},
                  {"liste.csv, Zeile 1: --spalte \"Lohn=…\": keine solche Spalte in der "
                   "Kopfzeile"}},
        Ablehnung{"MappingToNoOption",
                  "name;Gehalt\nMuster;3000\n",
                  {"--spalte", "Gehalt=lohn"},
                  {"--spalte: \"lohn\" ist keine Beispieloption\n"}},
        Ablehnung{"MappingWithoutEquals",
                  "name;Gehalt\nMuster;3000\n",
                  {"--spalte", "Gehalt"},
                  {"--spalte: \"Gehalt\" hat kein \"=\""}},
        Ablehnung{"ColumnMappedTwice",
                  "name;Gehalt\nMuster;3000\n",
                  {"--spalte", "Gehalt=brutto", "--spalte", " gehalt ="},
                  {"--spalte: die Spalte \" gehalt \" ist zweimal angegeben"}}),
    Zeilenname{});

// A single example has no header row to map, so the option is refused and not silently ignored.
TEST(Tabellenkopf, SpalteNeedsABatch) {
    const Programmlauf lauf = aufrufen({"--brutto", "3000", "--spalte", "Gehalt=brutto"});
    EXPECT_EQ(lauf.rc, 2);
    EXPECT_TRUE(enthaelt(lauf.fehler, "--spalte gilt nur mit --stapel")) << lauf.fehler;
}

// The program's own TAB format takes the same names and --spalte.
TEST(Tabellenkopf, TabBatchTakesTheSameNamesAndMapping) {
    const Programmlauf lauf =
        aufrufen({"--stapel", "-", "--tsv", "kug", "--spalte", "Personalnummer="},
                 "Personalnummer\tName\tBruttomonatsentgelt\tstundenreduktion\tsteuerklasse\t"
                 "Kirchensteuer\n4711\tMuster\t3000\t10\t1\t9\n");
    // The first column, 4711, is dropped by "Personalnummer="; the remaining five fields have to
    // land in the same inputs as in the CSV cases to give the same line.
    EXPECT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, musterzeile);
}

// A TAB line short of a column left out is refused as short, without an input to blame.
TEST(Tabellenkopf, TabLineShortOfAColumnLeftOutSaysItIsShort) {
    // The header has three fields, the row two, and the one it lacks is the column left out. No
    // input misses a value, but the row is refused all the same, since a short line may have been
    // torn off.
    const Programmlauf lauf =
        aufrufen({"--stapel", "-", "--tsv", "kug", "--spalte", "Personalnummer="},
                 "name\tbrutto\tPersonalnummer\nMuster\t3000\n");
    EXPECT_EQ(lauf.rc, 1);
    // The line break right after "Feldern" is part of the check: a message that went on to name an
    // input would not match.
    EXPECT_TRUE(
        enthaelt(lauf.fehler, "Standardeingabe, Zeile 2: die Zeile hat nur 2 von 3 Feldern\n"))
        << lauf.fehler;
}

// A non-empty cell right of the header's last column: the row is refused, not its cell dropped.
TEST(Tabellenkopf, ACellRightOfTheHeaderIsRefused) {
    // The header ends at column 5. The first row has an empty cell 6 and "Notiz" in cell 7, so it
    // is refused with Spalte 7; the second has the same surplus cells, both empty, and is
    // computed. That is why one line comes out although the exit code is 1.
    Testordner ordner;
    const auto csv =
        ordner.schreiben("liste.csv", "name;brutto;stundenreduktion;steuerklasse;kirchensteuer\n"
                                      "Muster;3000;10;1;9;;Notiz\n"
                                      "Muster;3000;10;1;9;;\n");
    const Programmlauf lauf = aufrufen({"--stapel", csv.string(), "--tsv", "kug"});
    EXPECT_EQ(lauf.rc, 1);
    EXPECT_EQ(lauf.aus, musterzeile);
    EXPECT_TRUE(enthaelt(lauf.fehler, "liste.csv, Zeile 2: Spalte 7 ist nicht leer, steht aber "
                                      "rechts der letzten Spalte der Kopfzeile\n"))
        << lauf.fehler;
}

// A column whose header cell is empty, as a spacer column, feeds nothing; a cell in it that is
// not empty refuses its row, in a spreadsheet as in the TAB file.
TEST(Tabellenkopf, ACellOfAColumnWithoutANameIsRefused) {
    // The second header cell holds a blank, which counts as no name. Row 2 leaves that column
    // empty and is computed; row 3 has "x" there and is refused.
    Testordner ordner;
    const auto csv =
        ordner.schreiben("liste.csv", "name; ;brutto;stundenreduktion;steuerklasse;kirchensteuer\n"
                                      "Muster;;3000;10;1;9\n"
                                      "Muster;x;3000;10;1;9\n");
    const Programmlauf lauf = aufrufen({"--stapel", csv.string(), "--tsv", "kug"});
    EXPECT_EQ(lauf.rc, 1);
    EXPECT_EQ(lauf.aus, musterzeile);
    EXPECT_TRUE(enthaelt(lauf.fehler, "liste.csv, Zeile 3: Spalte 2 ist nicht leer, hat aber "
                                      "keinen Namen in der Kopfzeile\n"))
        << lauf.fehler;
    // The same list as TAB text on standard input, with nothing at all between the two TABs of the
    // header. Rows and outcome match the CSV; only the name of the source in the message differs.
    const Programmlauf tab =
        aufrufen({"--stapel", "-", "--tsv", "kug"},
                 "name\t\tbrutto\tstundenreduktion\tsteuerklasse\tkirchensteuer\n"
                 "Muster\t\t3000\t10\t1\t9\nMuster\tx\t3000\t10\t1\t9\n");
    EXPECT_EQ(tab.rc, 1);
    EXPECT_EQ(tab.aus, musterzeile);
    EXPECT_TRUE(enthaelt(tab.fehler, "Standardeingabe, Zeile 3: Spalte 2 ist nicht leer, hat aber "
                                     "keinen Namen in der Kopfzeile\n"))
        << tab.fehler;
}

struct Summenfall {
    std::string name;
    std::string letzte; // the last row after an empty one, the fourth of the sheet
};

class Summenzeile : public testing::TestWithParam<Summenfall> {};

// The row numbers follow the sheet: header 1, Muster 2, the empty row 3, the totals row 4. The
// exit code stays 0, because a skipped totals row is no refused example, but the notice tells the
// user that a row was left out.
TEST_P(Summenzeile, LastRowIsSkippedWithANoticeNamingIt) {
    Testordner ordner;
    const auto csv =
        ordner.schreiben("liste.csv", "name;brutto;stundenreduktion;steuerklasse;kirchensteuer\n"
                                      "Muster;3000;10;1;9\n\n" +
                                          GetParam().letzte + "\n");
    const Programmlauf lauf = aufrufen({"--stapel", csv.string(), "--tsv", "kug"});
    EXPECT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, musterzeile);
    EXPECT_EQ(lauf.fehler, "brivano-rechner: " + csv.string() +
                               ": Zeile 4 ist eine Summenzeile und wird nicht gerechnet\n");
}

// The word counts in any of these spellings, with blanks around it and with or without the empty
// cells that follow. The amount is not compared with the rows above: Total carries 31.000,00 €
// beside a single gross of 3000 and is still skipped.
INSTANTIATE_TEST_SUITE_P(Tabellenkopf, Summenzeile,
                         testing::Values(Summenfall{"Summe", "Summe;3000"},
                                         Summenfall{"Summen", "summen;3000;;;"},
                                         Summenfall{"Gesamt", "GESAMT;3000"},
                                         Summenfall{"Gesamtsumme", " Gesamtsumme ;3000"},
                                         Summenfall{"Total", "Total;31.000,00 €"}),
                         Zeilenname{});

// Only the last row of a spreadsheet or CSV is a totals row; an employee named "Summe" above
// it, and any line of the program's own TAB format, is computed.
TEST(Tabellenkopf, ATotalsNameElsewhereIsAnEmployee) {
    // Summe stands in row 2 with Muster below it, so it is not the last row and has to be computed
    // like any other name.
    Testordner ordner;
    const std::string kopf = "name;brutto;stundenreduktion;steuerklasse;kirchensteuer\n";
    const auto csv =
        ordner.schreiben("liste.csv", kopf + "Summe;3000;10;1;9\nMuster;3000;10;1;9\n");
    const Programmlauf mitte = aufrufen({"--stapel", csv.string(), "--tsv", "kug"});
    EXPECT_EQ(mitte.rc, 0) << mitte.fehler;
    // "Muster" has six letters, so substr(6) starts at the TAB behind the name; with "Summe" in
    // front it is the same line for another name. The order of the output follows the rows.
    EXPECT_EQ(mitte.aus, "Summe" + musterzeile.substr(6) + musterzeile);
    const Programmlauf tab =
        aufrufen({"--stapel", "-", "--tsv", "kug"},
                 "name\tbrutto\tstundenreduktion\tsteuerklasse\tkirchensteuer\n"
                 "Muster\t3000\t10\t1\t9\nSumme\t3000\t10\t1\t9\n");
    EXPECT_EQ(tab.rc, 0) << tab.fehler;
    // Here Summe is the last line, the place where a CSV would have it skipped; the TAB format
    // computes it.
    EXPECT_EQ(tab.aus, musterzeile + "Summe" + musterzeile.substr(6));
}

// A row after empty rows keeps its number in the sheet, also where the batch starts later.
TEST(Tabellenkopf, RowAfterAnEmptyRowKeepsItsNumber) {
    Testordner ordner;
    const auto csv = ordner.schreiben("liste.csv", "name;brutto\nAnna;2500\n\nBert;abc\n");
    const auto xlsx = ordner.pfad() / "liste.xlsx";
    // The empty braces are row 3 of the sheet, matching the blank line of the CSV. Without them
    // Bert would move up to row 3 and the two files would no longer test the same thing.
    testmappeSchreiben(xlsx.string(), {{"Tabelle1",
                                        {{Text{"name"}, Text{"brutto"}},
                                         {Text{"Anna"}, Zahl{2500}},
                                         {},
                                         {Text{"Bert"}, Text{"abc"}}}}});
    for (const auto& datei : {csv, xlsx}) {
        // Three starts: from the top, at the empty row 3 and at Bert's own row 4. Each has to
        // report Zeile 4 for "abc"; counting only the rows with content, or counting from the
        // start row, would give another number.
        for (const std::vector<std::string>& ab :
             std::vector<std::vector<std::string>>{{}, {"--ab-zeile", "3"}, {"--ab-zeile", "4"}}) {
            std::vector<std::string> argumente = {"--stapel", datei.string(), "--tsv", "kug"};
            argumente.insert(argumente.end(), ab.begin(), ab.end());
            const Programmlauf lauf = aufrufen(argumente);
            EXPECT_EQ(lauf.rc, 1) << datei;
            EXPECT_TRUE(enthaelt(lauf.fehler, datei.string() + ", Zeile 4, Spalte brutto: "))
                << lauf.fehler;
        }
    }
}

// A file that is no spreadsheet that can be read is input that cannot be read: exit 3 without
// the hint at --help, which would say the call was wrong.
TEST(Tabellenkopf, AnUnreadableSpreadsheetExitsThreeWithoutTheHelpHint) {
    Testordner ordner;
    // The first four bytes are those of a ZIP archive, which an .xlsx is, so the file looks right
    // at its start and fails further in.
    const auto kaputt = ordner.schreiben("kaputt.xlsx", std::string("PK\x03\x04", 4) + "Müll");
    const auto mappe = ordner.pfad() / "halb.xlsx";
    testmappeSchreiben(mappe.string(),
                       {{"Tabelle1", {{Text{"name"}, Text{"brutto"}}, {Text{"A"}, Zahl{1}}}}});
    const std::string ganz = ganzeDatei(mappe);
    // A ZIP archive keeps its directory at the end, so the first half of a good workbook has lost
    // it, as after a copy that broke off.
    const auto halb = ordner.schreiben("halb.xlsx", ganz.substr(0, ganz.size() / 2));
    for (const auto& datei : {kaputt, halb}) {
        const Programmlauf lauf = starten({"--stapel", datei.string(), "--tsv", "kug"});
        EXPECT_EQ(lauf.rc, 3) << datei << lauf.fehler;
        EXPECT_TRUE(lauf.fehler.starts_with("brivano-rechner: " + datei.string() + ": "))
            << lauf.fehler;
        EXPECT_FALSE(enthaelt(lauf.fehler, "Hilfe:")) << lauf.fehler;
        EXPECT_EQ(lauf.aus, "");
    }
}

} // namespace

namespace {

// The README's example typed as a clerk types it: the gross as a German amount in text, the
// church tax as 9 %, the age as a truth value, a date in a column that is left out; the list
// ends with a SUM row.
TEST(Tabellenkopf, CellsOfAClerksWorkbookGoThroughTheRulesOfTheirColumns) {
    Testordner ordner;
    const auto pfad = (ordner.pfad() / "liste.xlsx").string();
    // Built with the library's own calls, because the cell formats are what is tested. Rows and
    // columns count from 0 here: row 1, column 4 is cell E2, reported as Zeile 2.
    lxw_workbook* mappe = workbook_new(pfad.c_str());
    lxw_worksheet* blatt = workbook_add_worksheet(mappe, "Tabelle1");
    // A workbook stores a date as a plain number; the number format alone marks it as a date, so
    // the cell needs this one to be read as such.
    lxw_format* tag = workbook_add_format(mappe);
    format_set_num_format(tag, "dd.mm.yyyy");
    const char* kopf[] = {"Name",          "Bruttomonatsentgelt", "stundenreduktion",
                          "steuerklasse",  "kirchensteuer",       "ueber-23",
                          "Eintrittsdatum"};
    // The bound 7 is the number of captions in `kopf`; a caption added there needs it raised too.
    for (lxw_col_t s = 0; s < 7; ++s) {
        worksheet_write_string(blatt, 0, s, kopf[s], nullptr);
    }
    worksheet_write_string(blatt, 1, 0, "Muster", nullptr);
    worksheet_write_string(blatt, 1, 1, "3.000,00 €", nullptr);
    worksheet_write_number(blatt, 1, 2, 10, nullptr);
    worksheet_write_number(blatt, 1, 3, 1, nullptr);
    lxw_format* prozent = workbook_add_format(mappe);
    format_set_num_format(prozent, "0%");
    // The cell holds 0.09 and shows 9%. The church tax has to be read as 9 for musterzeile to come
    // out.
    worksheet_write_number(blatt, 1, 4, 0.09, prozent);
    worksheet_write_boolean(blatt, 1, 5, 1, nullptr);
    lxw_datetime eintritt{2001, 4, 1, 0, 0, 0};
    worksheet_write_datetime(blatt, 1, 6, &eintritt, tag);
    // The library does not calculate formulas, so the result 3000 is stored along with this one.
    // The name cell of the row stays empty: it is taken for a totals row without any of the words
    // that Summenzeile tries.
    worksheet_write_formula_num(blatt, 2, 1, "=SUM(B2:B2)", nullptr, 3000);
    // Closing writes the file and frees the workbook with its sheets and formats; none of these
    // pointers may be used afterwards. Without a file the rest of the test has no meaning, hence
    // ASSERT.
    ASSERT_EQ(workbook_close(mappe), LXW_NO_ERROR);

    const Programmlauf lauf =
        aufrufen({"--stapel", pfad, "--tsv", "kug", "--spalte", "Eintrittsdatum="});
    EXPECT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, musterzeile);
    EXPECT_EQ(lauf.fehler, "brivano-rechner: " + pfad +
                               ": Zeile 3 ist eine Summenzeile und wird nicht gerechnet\n");
    // The same truth value where no yes/no is asked, and the date where it is not left out.
    const Programmlauf ohneVorgabe =
        aufrufen({"--stapel", pfad, "--tsv", "kug", "--spalte", "Eintrittsdatum=brutto", "--spalte",
                  "Bruttomonatsentgelt=", "--spalte", "ueber-23=kinderfreibetrag"});
    // "Bruttomonatsentgelt=" frees the input brutto for the date column; otherwise two columns
    // would feed it and the header would be refused with exit 2 before a cell is looked at. Exit 1
    // shows that the header passed and the row failed.
    EXPECT_EQ(ohneVorgabe.rc, 1);
    EXPECT_TRUE(enthaelt(ohneVorgabe.fehler,
                         pfad + ", Zeile 2, Spalte kinderfreibetrag: ist ein Wahrheitswert"))
        << ohneVorgabe.fehler;
    // The percentage where no percent is asked.
    const Programmlauf prozentFalsch =
        aufrufen({"--stapel", pfad, "--tsv", "kug", "--spalte", "Eintrittsdatum=", "--spalte",
                  "kirchensteuer=stundenreduktion", "--spalte", "stundenreduktion=kirchensteuer"});
    // The two columns are swapped, not just one mapped, for the same reason: no input may be fed
    // twice. The cell with 0.09 now feeds the hours, and the message shows it as the clerk sees
    // it, 9 %.
    EXPECT_EQ(prozentFalsch.rc, 1);
    EXPECT_TRUE(enthaelt(prozentFalsch.fehler,
                         pfad + ", Zeile 2, Spalte stundenreduktion: ist ein Prozentwert (9 %)"))
        << prozentFalsch.fehler;
}

} // namespace

namespace {

// A workbook saved with --tabelle holds each example's inputs on its sheet "Eingaben", which the
// batch reads first: computed again, without the options the list was computed with, it gives
// the same lines byte for byte.
TEST(Tabellenkopf, ASavedWorkbookComputedAgainGivesTheSameLines) {
    Testordner ordner;
    const auto liste = ordner.schreiben(
        "liste.csv",
        "name;brutto;stundenreduktion;steuerklasse;kirchensteuer;regelarbeitszeit;"
        "kinderfreibetrag;lohnsteuertabelle;krankenversicherung;kv-beitrag;freibetrag;"
        "einmalzahlung;bisherige-einmalzahlungen;ueber-23;sachsen;gebiet\n"
        "Muster;3000;10;1;9;;;;;;;;;ja;;west\n"
        "Jürgen \"J\";2500,5;12;4;8;40;0,5;besonders;privat;310,20;1200;500;1000;nein;ja;\n"
        ";1800;0;5;;;;;;;;;;;;\n");
    // These values fill the cells left empty: row 3 takes ost and nein, row 2 takes ost, while the
    // first row states west and ja itself and so keeps the README's example.
    const std::vector<std::string> basis = {"--gebiet", "ost", "--ueber-23", "nein"};
    std::vector<std::string> direkt = {"--stapel", liste.string(), "--tsv", "kug"};
    direkt.insert(direkt.end(), basis.begin(), basis.end());
    const Programmlauf vorher = aufrufen(direkt);
    ASSERT_EQ(vorher.rc, 0) << vorher.fehler;
    ASSERT_TRUE(vorher.aus.starts_with(musterzeile)) << vorher.aus;
    // Three lines for three rows, so the row without a name is computed too and takes part in the
    // comparison below.
    ASSERT_EQ(zeilenDer(vorher.aus).size(), 3u);

    const auto mappe = ordner.pfad() / "gespeichert.xlsx";
    std::vector<std::string> speichern = {"--stapel", liste.string(), "--tabelle", mappe.string()};
    speichern.insert(speichern.end(), basis.begin(), basis.end());
    ASSERT_EQ(aufrufen(speichern).rc, 0);
    // `basis` is left out on purpose. The saved sheet has to hold ost and nein as the values used;
    // had it kept the empty cells, nothing in this call would supply them.
    const Programmlauf nachher = aufrufen({"--stapel", mappe.string(), "--tsv", "kug"});
    EXPECT_EQ(nachher.rc, 0) << nachher.fehler;
    EXPECT_EQ(nachher.fehler, "");
    EXPECT_EQ(nachher.aus, vorher.aus);
    // The sheet KUG is still there, and --blatt still chooses it.
    const Programmlauf kug =
        aufrufen({"--stapel", mappe.string(), "--blatt", "KUG", "--tsv", "kug"});
    // KUG is a sheet of results, so its captions are not all names of inputs and the header is
    // refused at column 4. The sheet name in the message proves that --blatt went before the sheet
    // "Eingaben".
    EXPECT_EQ(kug.rc, 2);
    EXPECT_TRUE(enthaelt(kug.fehler, "gespeichert.xlsx, Blatt KUG, Zeile 1, Spalte 4: unbekannter "
                                     "Spaltenname \"Kinderfreibeträge\""))
        << kug.fehler;
}

} // namespace
