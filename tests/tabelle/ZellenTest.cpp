// The reader's cases, each a small package built here: what every cell reads as, and every
// refusal with its message.
#include "Testpaket.h"
#include "tabelle/Datumsformat.h"
#include "tabelle/Tabellenleser.h"
#include "tests/support/Testordner.h"
#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace {

using brivano::tabelle::Tabellenfehler;
using brivano::tabelle::Tabellenzeile;
using brivano::tabelle::Zellart;

// The rows as "N: cell|cell", each cell its kind's letter (z number, t text, w truth value,
// d date, f error value, o formula without result; nothing for empty) and its text, "%" after a
// percentage, "S" after a sum; or "Fehler: " and the refusal.
std::string zeigen(const std::string& inhalt, std::string_view blatt = "") {
    // Gathered outside the try, so rows delivered before a refusal stay in front of it: "1:
    // tname\nFehler: ..." shows that the reader had already handed over row 1 when row 2 failed.
    std::string text;
    try {
        // The reader calls back once per row. An empty sheet name picks the first sheet.
        brivano::tabelle::zeilenLesen(inhalt, blatt, [&](Tabellenzeile&& z) {
            text += std::to_string(z.nummer) + ":";
            // An empty cell still gets its separator, so a value in column C reads "||z3". Empty
            // cells at the end of a row do not come from the reader: a row whose third cell is
            // hidden by a merge reads "z1|z2" without a closing bar.
            for (std::size_t i = 0; i < z.zellen.size(); ++i) {
                const auto& c = z.zellen[i];
                text += i == 0 ? " " : "|";
                // The enumerator's number is the index into the letters, so they must stand in the
                // order of Zellart; a kind inserted in the middle would shift the letters after
                // it. For an empty cell the index gives the blank, and substr(1) on that one
                // character leaves nothing.
                text += std::string(1, " ztwdfo"[static_cast<int>(c.art)])
                            .substr(c.art == Zellart::leer ? 1 : 0);
                text += c.text;
                // The marks stand after the text, so both can follow one cell. A formula without a
                // result has no text, and as a sum it reads "oS".
                text += c.prozent ? "%" : "";
                text += c.summe ? "S" : "";
            }
            text += "\n";
        });
    } catch (const Tabellenfehler& f) {
        // No line end follows the message, unlike a row, so the expected texts with a refusal end
        // without "\n".
        text += std::string("Fehler: ") + f.what();
    }
    return text;
}

// The content is a std::string because packages hold zero bytes, at which a C string would end.
// Names must be unique within one instantiation; ColumnBeyondXfd can stand under both Xlsx and Ods
// because the prefix tells them apart.
struct Fall {
    const char* name;
    std::string inhalt;
    const char* gelesen;
};

class Zellen : public testing::TestWithParam<Fall> {};

TEST_P(Zellen, ReadAsTheSpreadsheetProgramShowsThem) {
    // No sheet is named here, so each case is read from its first sheet. Choosing one by name has
    // its own test, Blatt.
    EXPECT_EQ(zeigen(GetParam().inhalt), GetParam().gelesen);
}

// A date 14, a percentage 9, a custom date 164, a currency 165, a text 49.
const std::string stile = "<numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\\ hh:mm\"/>"
                          "<numFmt numFmtId=\"165\" formatCode=\"#,##0.00\\ &quot;€&quot;\"/>"
                          "</numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
                          "<xf numFmtId=\"9\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/>"
                          "<xf numFmtId=\"49\"/></cellXfs>";

// Row 1 of the sheets xlsxZeile builds. It is why their expected texts begin with "1: tname", and
// why the cells under test carry references into row 2.
const std::string kopf = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>name</t></is></c></row>";

// A cell's s attribute counts the xf entries of stile from 0, not the format numbers: s="1" is the
// date 14, s="2" the percentage 9, s="3" the custom date 164, s="4" the currency 165, s="5" the
// text 49. A new xf belongs at the end, or the cases below change their meaning.
std::string xlsxZeile(const std::string& zellen) {
    return xlsxBauen(kopf + "<row r=\"2\">" + zellen + "</row>", Xlsxteile{.stile = stile});
}

// The rows go into a single table, whose name is the "Liste" that the refusals of the Ods cases
// quote.
std::string odsZeilen(const std::string& zeilen) {
    return odsBauen("<table:table table:name=\"Liste\">" + zeilen + "</table:table>");
}

// A cell without r stands right of the one before it, and a row without r follows the last: after
// C4 comes D4, after row 4 row 5. 39890.52083333334 gives 12:30:00, as its fraction times 24 hours
// is 12.5, and 0.5 without a whole day is a time alone. C2 holds just si="0" and takes its sum
// from the shared formula in B2. In row 2, SUM(C2:$D$2) stays in its own row and gets no "S",
// while SUM(C2:C9) reaches into others and gets one.
INSTANTIATE_TEST_SUITE_P(
    Xlsx, Zellen,
    testing::Values(
        // openpyxl and pandas name the sheet from the package's root.
        Fall{"AbsoluteTarget",
             xlsxBauen("<row r=\"1\"><c r=\"A1\"><v>2500</v></c></row>",
                       Xlsxteile{.ziel = "/xl/worksheets/sheet1.xml"}),
             "1: z2500\n"},
        Fall{"StrictNamespaces",
             xlsxBauen(
                 "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>1.5</v></c></row>",
                 Xlsxteile{.texte = "<si><t>Meier</t></si>", .strikt = true}),
             "1: tMeier|z1,5\n"},
        Fall{"SharedStringRunsJoinedPhoneticLeftOut",
             xlsxBauen("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>",
                       Xlsxteile{.texte = "<si><t>x</t></si><si><r><t>Mül</t></r><r><rPr><b/></rPr>"
                                          "<t>ler</t></r><rPh sb=\"0\" eb=\"1\"><t>ミュ</t></rPh>"
                                          "<phoneticPr fontId=\"1\"/></si>"}),
             "1: tMüller\n"},
        Fall{"InlineStringWithAnEscapedLineEnd",
             xlsxZeile("<c r=\"A2\" t=\"inlineStr\"><is><t>A_x000D_B</t></is></c>"),
             "1: tname\n2: tA\rB\n"},
        Fall{"RowsAndCellsWithoutReferences",
             xlsxBauen("<row><c><v>1</v></c><c t=\"inlineStr\"><is><t>b</t></is></c></row>"
                       "<row r=\"4\"><c r=\"C4\"><v>3</v></c><c><v>4</v></c></row><row><c>"
                       "<v>5</v></c></row>"),
             "1: z1|tb\n4: ||z3|z4\n5: z5\n"},
        // A spreadsheet program keeps what a merged cell hides; it is not read.
        Fall{"MergedCellsEmptyButTheirFirst",
             xlsxBauen("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Meier</t></is></c><c "
                       "r=\"B1\"><v>2400</v></c><c r=\"C1\"><v>3000</v></c></row><row r=\"2\">"
                       "<c r=\"A2\"><v>1</v></c><c r=\"B2\"><v>2</v></c><c r=\"C2\"><v>3</v></c>"
                       "</row>",
                       Xlsxteile{.nachDaten = "<mergeCells count=\"2\"><mergeCell ref=\"A1:B1\"/>"
                                              "<mergeCell ref=\"C1:C2\"/></mergeCells>"}),
             "1: tMeier||z3000\n2: z1|z2\n"},
        Fall{"ValueWithLineEndsAround", xlsxZeile("<c r=\"B2\"><v>\n2500\n</v></c>"),
             "1: tname\n2: |z2500\n"},
        Fall{"PercentageAndCurrencyAndTextFormat",
             xlsxZeile("<c r=\"A2\" s=\"2\"><v>0.09</v></c><c r=\"B2\" s=\"4\"><v>3100.5</v></c>"
                       "<c r=\"C2\" s=\"5\"><v>7</v></c>"),
             "1: tname\n2: z0,09%|z3100,5|z7\n"},
        Fall{
            "DateByBuiltInFormatAndCustomFormat",
            xlsxZeile("<c r=\"A2\" s=\"1\"><v>39890</v></c><c r=\"B2\" s=\"3\"><v>39890.52083333334"
                      "</v></c><c r=\"C2\" s=\"1\"><v>0.5</v></c>"),
            "1: tname\n2: d2009-03-18|d2009-03-18T12:30:00|d12:00:00\n"},
        Fall{"TruthValueErrorValueAndIsoDate",
             xlsxZeile("<c r=\"A2\" t=\"b\"><f>1=2</f><v>0</v></c><c r=\"B2\" t=\"e\"><f>1/0</f>"
                       "<v>#DIV/0!</v></c><c r=\"C2\" t=\"d\"><v>2009-03-18T00:00:00Z</v></c>"),
             "1: tname\n2: wFALSCH|f#DIV/0!|d2009-03-18\n"},
        Fall{"FormulaWithoutResultAndSums",
             xlsxZeile("<c r=\"A2\"><f>SUM(A1:A1)</f></c><c r=\"B2\"><f t=\"shared\" si=\"0\" "
                       "ref=\"B2:C2\">summe(B1)</f><v>3</v></c><c r=\"C2\"><f t=\"shared\" "
                       "si=\"0\"/><v>4</v></c><c r=\"D2\" t=\"str\"><f>A1</f><v>x</v></c>"),
             "1: tname\n2: oS|z3S|z4S|tx\n"},
        // The pay's parts added up in the employee's own row make a gross, not a total; a sheet
        // named like a cell and a function with digits name no row.
        Fall{"SumOfTheRowsOwnCellsIsNoTotal",
             xlsxZeile("<c r=\"A2\"><f>SUM(C2:$D$2)</f><v>3000</v></c><c r=\"B2\"><f>"
                       "SUM(Q1!C2,LOG10(C2))</f><v>7</v></c><c r=\"C2\"><f>SUM(C2:C9)</f>"
                       "<v>8</v></c>"),
             "1: tname\n2: z3000|z7|z8S\n"},
        Fall{"SubtotalOfAFilteredListIsASum",
             xlsxZeile("<c r=\"B2\"><f>SUBTOTAL(9,B3:B9)</f><v>11400.5</v></c>"),
             "1: tname\n2: |z11400,5S\n"},
        Fall{"NumberBeyondADouble", xlsxZeile("<c r=\"B2\"><v>1e400</v></c>"),
             "1: tname\nFehler: Blatt \"Tabelle1\", Zeile 2, Spalte B: ist keine lesbare Zahl: "
             "\"1e400\""},
        Fall{"NumberWithAComma", xlsxZeile("<c r=\"C2\"><v>2,500</v></c>"),
             "1: tname\nFehler: Blatt \"Tabelle1\", Zeile 2, Spalte C: ist keine lesbare Zahl: "
             "\"2,500\""},
        Fall{"SharedStringOutOfRange",
             xlsxBauen("<row r=\"3\"><c r=\"B3\" t=\"s\"><v>1</v></c></row>",
                       Xlsxteile{.texte = "<si><t>a</t></si>"}),
             "Fehler: Blatt \"Tabelle1\", Zeile 3, Spalte B: verweist auf den geteilten Text "
             "\"1\", den es nicht gibt (die Mappe hat 1 geteilte Texte)"},
        Fall{"ColumnBeyondXfd", xlsxZeile("<c r=\"ZZZZ2\"><v>1</v></c>"),
             "1: tname\nFehler: Blatt \"Tabelle1\", Zelle ZZZZ2: liegt rechts der letzten Spalte "
             "XFD, die eine Tabelle haben kann"},
        Fall{"RowsOutOfOrder", xlsxBauen("<row r=\"3\"/><row r=\"2\"/>"),
             "Fehler: Blatt \"Tabelle1\", Zeile 3, Spalte A: die Zeile 2 folgt auf die Zeile 3; "
             "die Zeilen stehen nicht in ihrer Reihenfolge"}),
    Zeilenname{});

// Empty repeated rows are not delivered but still count: 2 + 1048000 rows put the last one at
// 1048003. 16000 empty cells at a row's end are dropped, but 16384 of them before a filled cell
// push it to column 16385, XFE. A million rows of 1000 filled cells would make 1000 million cells
// and are refused before the first row is delivered. The error type in calcext wins over
// value-type float with its value 0. The quarter second of the date is cut off, and paragraphs are
// joined by a line end.
INSTANTIATE_TEST_SUITE_P(
    Ods, Zellen,
    testing::Values(
        Fall{"CurrencyPercentageAndFloat",
             odsZeilen("<table:table-row><table:table-cell office:value-type=\"currency\" "
                       "office:currency=\"EUR\" office:value=\"2500\"><text:p>2.500,00 €</text:p>"
                       "</table:table-cell><table:table-cell office:value-type=\"percentage\" "
                       "office:value=\"0.09\"><text:p>9 %</text:p></table:table-cell>"
                       "<table:table-cell office:value-type=\"float\" office:value=\"1E-3\"/>"
                       "</table:table-row>"),
             "1: z2500|z0,09%|z0,001\n"},
        // A merged cell's covered cells keep their columns; what a covered cell hides is not
        // read.
        Fall{"CoveredCellsKeepTheirPlace",
             odsZeilen("<table:table-row><table:table-cell table:number-columns-spanned=\"2\" "
                       "office:value-type=\"string\"><text:p>Meier</text:p></table:table-cell>"
                       "<table:covered-table-cell office:value-type=\"float\" office:value=\"9\"/>"
                       "<table:table-cell office:value-type=\"float\" office:value=\"2400\"/>"
                       "</table:table-row>"),
             "1: tMeier||z2400\n"},
        Fall{"RepeatedColumnsAndRows",
             odsZeilen("<table:table-row table:number-rows-repeated=\"2\"><table:table-cell "
                       "table:number-columns-repeated=\"2\" office:value-type=\"float\" "
                       "office:value=\"7\"/><table:table-cell table:number-columns-repeated="
                       "\"16000\"/></table:table-row><table:table-row table:number-rows-repeated="
                       "\"1048000\"><table:table-cell/></table:table-row><table:table-row>"
                       "<table:table-cell table:number-columns-repeated=\"3\"/><table:table-cell "
                       "office:value-type=\"string\"><text:p>x</text:p></table:table-cell>"
                       "</table:table-row>"),
             "1: z7|z7\n2: z7|z7\n1048003: |||tx\n"},
        Fall{"TruthValueDateTimeErrorAndFormulaWithoutResult",
             odsZeilen("<table:table-row><table:table-cell office:value-type=\"boolean\" "
                       "office:boolean-value=\"true\"/><table:table-cell office:value-type="
                       "\"date\" office:date-value=\"2009-03-18T12:30:00.25\"/><table:table-cell "
                       "office:value-type=\"time\" office:time-value=\"PT12H30M00S\"/>"
                       "<table:table-cell table:formula=\"of:=1/0\" office:value-type=\"float\" "
                       "office:value=\"0\" calcext:value-type=\"error\"><text:p>#DIV/0!</text:p>"
                       "</table:table-cell><table:table-cell table:formula=\"of:=SUM([.A2:.A9])\"/>"
                       "</table:table-row>"),
             "1: wWAHR|d2009-03-18T12:30:00|d12:30:00|f#DIV/0!|oS\n"},
        Fall{"SumOfTheRowsOwnCellsIsNoTotal",
             odsZeilen("<table:table-row><table:table-cell table:formula=\"of:=SUM([.C1:.D1])\" "
                       "office:value-type=\"float\" office:value=\"3000\"/><table:table-cell "
                       "table:formula=\"of:=SUM([$Q1.C1])\" office:value-type=\"float\" "
                       "office:value=\"7\"/><table:table-cell table:formula=\"of:=SUM([.C1:.C9])\" "
                       "office:value-type=\"float\" office:value=\"8\"/></table:table-row>"),
             "1: z3000|z7|z8S\n"},
        Fall{"TextOfParagraphsSpacesAndNoComment",
             odsZeilen("<table:table-row><table:table-cell office:value-type=\"string\"><office:"
                       "annotation><text:p>Notiz</text:p></office:annotation><text:p>a<text:s "
                       "text:c=\"2\"/>b</text:p><text:p><text:span>c</text:span></text:p>"
                       "</table:table-cell></table:table-row>"),
             "1: ta  b\nc\n"},
        Fall{"ColumnBeyondXfd",
             odsZeilen("<table:table-row><table:table-cell table:number-columns-repeated="
                       "\"16384\"/><table:table-cell office:value-type=\"float\" "
                       "office:value=\"1\"/></table:table-row>"),
             "Fehler: Blatt \"Liste\", Zeile 1, Spalte XFE: liegt rechts der letzten Spalte "
             "XFD, "
             "die eine Tabelle haben kann"},
        Fall{"NumberBeyondADouble",
             odsZeilen("<table:table-row><table:table-cell office:value-type=\"float\" "
                       "office:value=\"1e400\"/></table:table-row>"),
             "Fehler: Blatt \"Liste\", Zeile 1, Spalte A: ist keine lesbare Zahl: \"1e400\""},
        Fall{"RepetitionBeyondAnyList",
             odsZeilen("<table:table-row table:number-rows-repeated=\"1000000\"><table:table-cell "
                       "table:number-columns-repeated=\"1000\" office:value-type=\"float\" "
                       "office:value=\"1\"/></table:table-row>"),
             "Fehler: Blatt \"Liste\", Zeile 1, Spalte A: wiederholt Zellen öfter, als eine "
             "Tabelle es braucht"}),
    Zeilenname{});

// Cells of text files stay text, so 2500 reads as "t2500" and turning it into a number is left to
// the caller. Rows are numbered by record, not by line: the quoted line end in "3\n100" belongs to
// row 2, the empty record is row 3 and is not delivered, and Bert is row 4 although he stands on
// the fifth line. The byte FC alone is not valid UTF-8, so that file is read as Windows-1252 and
// gives "ü".
INSTANTIATE_TEST_SUITE_P(
    Text, Zellen,
    testing::Values(
        Fall{"CsvWithBomQuotesAndAnEmptyRow",
             "\xEF\xBB\xBFname;brutto\r\n\"Chef \"\"Otto\"\"\";\"3\n100\"\r\n\r\nBert;abc\r\n",
             "1: tname|tbrutto\n2: tChef \"Otto\"|t3\n100\n4: tBert|tabc\n"},
        Fall{"CsvInWindows1252", "name,brutto\nJ\xFCrgen,1800\n",
             "1: tname|tbrutto\n2: tJürgen|t1800\n"},
        Fall{"TabFile", "name\tbrutto\nAnna\t2500\n", "1: tname|tbrutto\n2: tAnna|t2500\n"}),
    Zeilenname{});

TEST(Blatt, IsChosenByNameAndAMissingOneNamesThoseThereAre) {
    // Two sheets with different cells, so that the text read shows which of them was taken.
    const std::string ods = odsBauen(
        "<table:table table:name=\"Januar\"><table:table-row><table:table-cell "
        "office:value-type="
        "\"string\"><text:p>a</text:p></table:table-cell></table:table-row></table:table>"
        "<table:table table:name=\"Februar\"><table:table-row><table:table-cell "
        "office:value-type=\"string\"><text:p>b</text:p></table:table-cell></table:table-row>"
        "</table:table>");
    EXPECT_EQ(zeigen(ods), "1: ta\n");
    EXPECT_EQ(zeigen(ods, "Februar"), "1: tb\n");
    // A wrong name must not fall back to the first sheet. The message lists the sheets in the
    // package's order.
    EXPECT_EQ(zeigen(ods, "März"),
              "Fehler: kein Tabellenblatt \"März\" (die Blätter heißen \"Januar\", \"Februar\")");
    // The parentheses around the vector are needed: the preprocessor would split the macro's
    // arguments at the comma inside the braces. The list with one name below does without them.
    EXPECT_EQ(brivano::tabelle::blattnamen(ods), (std::vector<std::string>{"Januar", "Februar"}));
    // A sheet without rows still has its name, so both the refusal and the list of names work on
    // it.
    const std::string xlsx = xlsxBauen("");
    EXPECT_EQ(zeigen(xlsx, "X"),
              "Fehler: kein Tabellenblatt \"X\" (die Blätter heißen \"Tabelle1\")");
    EXPECT_EQ(brivano::tabelle::blattnamen(xlsx), std::vector<std::string>{"Tabelle1"});
}

// Broken packages and XML are refused with a reason, never read as empty.
TEST(Paket, BrokenPackagesAreRefused) {
    // The opening bytes mark a zip archive, so the content is taken for a package and not for CSV,
    // and then fails as one. The length 15 includes the zero byte that ends the literal.
    EXPECT_EQ(zeigen(std::string("PK\x03\x04kein Paket", 15)),
              "Fehler: lässt sich nicht als Tabelle lesen (fehlerhaftes Zip-Archiv)");
    // The length is given because the content ends in zero bytes, which a C string would lose. Old
    // .xls files and workbooks encrypted with a password share this container and its opening
    // bytes, hence one message for both.
    EXPECT_EQ(zeigen(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10)),
              "Fehler: ist eine Excel-Mappe im alten Format (.xls) oder mit einem Kennwort "
              "gespeichert; gelesen werden .xlsx, .ods und CSV (die Mappe ohne Kennwort als .xlsx "
              "speichern)");
    // A sound archive without the parts of either format: the refusal differs from that of a
    // damaged archive.
    EXPECT_EQ(zeigen(paketBauen({{"a.txt", "x"}})),
              "Fehler: ist ein Zip-Archiv, aber weder eine .xlsx- noch eine .ods-Tabelle");
    // Cell and row are left open, so the table's closing tag does not match. The "Zeile 1" in the
    // message is a line of the XML, not a row of the sheet.
    EXPECT_EQ(zeigen(odsZeilen("<table:table-row><table:table-cell>")),
              "Fehler: lässt sich nicht als Tabelle lesen (fehlerhaftes XML in content.xml, Zeile "
              "1)");
    // An entity defined in a document type could expand without bound.
    EXPECT_EQ(zeigen(paketBauen({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                 {"content.xml", "<!DOCTYPE a [<!ENTITY b \"c\">]><a>&b;</a>"}})),
              "Fehler: lässt sich nicht als Tabelle lesen (content.xml erklärt einen Dokumenttyp)");
}

// Reads `inhalt` in a child process held to 256 MiB of address space and 20 s: a limit that did
// not hold ends it by a signal or a failed allocation instead of taking the machine.
std::string beschraenktZeigen(const std::string& inhalt) {
    // The child writes what it read into rohr[1], the parent collects it from rohr[0]. Each closes
    // the end it does not use.
    int rohr[2];
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and so
    // compile only in void functions.
    EXPECT_EQ(::pipe(rohr), 0);
    const pid_t kind = ::fork();
    // The child must leave by _exit: returning would run the rest of the tests a second time, and
    // a plain exit would flush output buffers copied from the parent.
    if (kind == 0) {
        ::close(rohr[0]);
#if !defined(__SANITIZE_ADDRESS__)
        // Both limits are set after the fork and so bind the child alone. 256u << 20 is 268435456
        // bytes. AddressSanitizer reserves far more address space than that for its shadow memory,
        // so the limit is left out there and the alarm remains.
        const rlimit speicher{256u << 20, 256u << 20};
        ::setrlimit(RLIMIT_AS, &speicher);
#endif
        ::alarm(20);
        // zeigen catches Tabellenfehler and nothing else, so a failed allocation is not turned
        // into the text of a refusal.
        const std::string text = zeigen(inhalt);
        // A short or failed write becomes exit code 1, so a cut-off text is noticed by the
        // parent's check of the status.
        const ssize_t n = ::write(rohr[1], text.data(), text.size());
        ::_exit(n == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    ::close(rohr[1]);
    // The parent's own writing end must be closed by now, or the loop below would never see the
    // end of the pipe.
    std::string text;
    char puffer[4096];
    // Ends at 0, once the child's end is closed too, or at -1 on an error. Reading comes before
    // waitpid: with the order reversed, a child blocked on a full pipe and a waiting parent would
    // hold each other up until the alarm.
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) {
        text.append(puffer, static_cast<std::size_t>(n));
    }
    ::close(rohr[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    // WIFEXITED is false when a signal ended the child, such as SIGALRM after the 20 s. The status
    // is then printed and the text collected so far is still returned.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return text;
}

TEST(Grenzen, AZipBombIsRefusedBeforeItIsUnpacked) {
    // 64 MiB of zeros pack to about 64 KiB: more than 1000 times the packed size.
    const std::string bombe =
        odsBauen("<table:table table:name=\"A\"><table:table-row>"
                 "<table:table-cell office:value-type=\"string\"><text:p>" +
                 std::string(64u << 20, ' ') +
                 "</text:p></table:table-cell></table:table-row></table:table>");
    // Makes sure the package really is small. Were the part stored unpacked, the file would be
    // over 64 MiB and the case would say nothing about the ratio of the sizes.
    ASSERT_LT(bombe.size(), 1u << 20);
    EXPECT_EQ(beschraenktZeigen(bombe),
              "Fehler: lässt sich nicht als Tabelle lesen (der Teil content.xml würde entpackt 64 "
              "MiB groß, mehr als eine Tabelle je braucht; vermutlich eine Zip-Bombe)");
}

// Read as a number in base 26, fourteen letters Z already exceed 64 bits, so a conversion without
// a bound could wrap round to a valid column. The message quotes just the beginning of the
// reference.
TEST(Grenzen, AColumnFarRightIsRefusedWithoutPaddingTheRow) {
    EXPECT_EQ(beschraenktZeigen(xlsxBauen("<row r=\"1\"><c r=\"ZZZZZZZZZZZZZZZZZZZZ1\"><v>1</v>"
                                          "</c></row>")),
              "Fehler: Blatt \"Tabelle1\", Zelle ZZZZZZZZZZZZZZZZ: liegt rechts der letzten "
              "Spalte XFD, die eine Tabelle haben kann");
}

// Short rows that each reach column XFD would make every 40 bytes a row of 16384 cells.
TEST(Grenzen, RowsReachingFarRightAreBoundedByTheFileSize) {
    std::string zeilen;
    // Each row holds one filled cell, but XFD is column 24 * 676 + 6 * 26 + 4 = 16384, so 16383
    // empty cells have to be put before it.
    for (int i = 1; i <= 100; ++i) {
        zeilen += "<row r=\"" + std::to_string(i) + "\"><c r=\"XFD" + std::to_string(i) +
                  "\"><v>1</v></c></row>";
    }
    // Declared outside the try, so that the count of delivered rows outlives the exception.
    std::size_t gelesen = 0;
    try {
        brivano::tabelle::zeilenLesen(xlsxBauen(zeilen), "", [&](Tabellenzeile&& z) {
            // Up to the bound the rows arrive complete, with their empty cells, not shortened.
            EXPECT_EQ(z.zellen.size(), 16384u);
            ++gelesen;
        });
        FAIL() << "read without bound";
    } catch (const Tabellenfehler& f) {
        // 64 rows of 16384 cells are 1048576, which is still allowed; row 65 would bring the total
        // to 1064960. The small file gets the minimum bound, not one that grows with its size.
        EXPECT_STREQ(f.what(), "Blatt \"Tabelle1\", Zeile 65, Spalte XFD: mehr Zellen (auch leere "
                               "vor der letzten gefüllten einer Zeile), als eine Datei dieser "
                               "Größe haben kann");
    }
    // A million cells at least, as far right as a sheet reaches.
    EXPECT_EQ(gelesen, 64u);
}

// A named pipe, a folder or a device is refused at once: reading one could wait for ever.
TEST(Grenzen, OnlyARegularFileIsRead) {
    Testordner ordner;
    const std::string rohr = (ordner.pfad() / "rohr.xlsx").string();
    // ASSERT, since without the pipe the first check below would meet a missing file instead.
    ASSERT_EQ(::mkfifo(rohr.c_str(), 0600), 0);
    // Gives the message of the refusal, or "gelesen" if the file was read. None of the expected
    // texts is "gelesen", so a file read by mistake fails its comparison.
    const auto fehler = [](const std::string& pfad) {
        try {
            brivano::tabelle::dateiLesen(pfad);
        } catch (const Tabellenfehler& f) {
            // The kind is checked besides the text: a file that cannot be read must be told apart
            // from one whose content is refused.
            EXPECT_EQ(f.art(), Tabellenfehler::Art::lesen);
            return std::string(f.what());
        }
        return std::string("gelesen");
    };
    EXPECT_EQ(fehler(rohr), "lässt sich nicht lesen (ist eine benannte Pipe, keine gewöhnliche "
                            "Datei)");
    EXPECT_EQ(fehler(ordner.pfad().string()),
              "lässt sich nicht lesen (ist ein Verzeichnis, keine gewöhnliche Datei)");
    // This device never reports an end of file, so a reader that went on until the end would fill
    // the memory.
    EXPECT_EQ(fehler("/dev/zero"),
              "lässt sich nicht lesen (ist ein Gerät, keine gewöhnliche Datei)");
    // A missing file is reported by the same exception and kind as the others, not as an empty
    // table.
    EXPECT_EQ(fehler((ordner.pfad() / "fehlt").string()), "lässt sich nicht lesen (gibt es nicht)");
}

} // namespace

namespace {

// One format code as a workbook stores it and the kind it must be given; a second parameter type
// beside Fall, as no package is needed here.
struct Formatfall {
    const char* name;
    const char* code;
    brivano::tabelle::Formatart art;
};

class Zahlformat : public testing::TestWithParam<Formatfall> {};

// Only a format that shows a day, month, year, hour or second makes a number a date.
TEST_P(Zahlformat, TellsADateAPercentageAndAnAmount) {
    // Works on the code alone, without a number or a cell, so a format's kind cannot depend on the
    // value shown in it.
    EXPECT_EQ(brivano::tabelle::formatart(GetParam().code), GetParam().art);
}

using enum brivano::tabelle::Formatart;
// The cases hold letters that look like parts of a date but are none: "Std." in quotes, the D of
// [RED], the E of an exponent. Brackets cannot simply be skipped, though, since [h] shows elapsed
// hours and makes a date. A quoted percent sign is mere text and does not scale the value, so 0"%"
// stays a number.
INSTANTIATE_TEST_SUITE_P(
    Formate, Zahlformat,
    testing::Values(
        Formatfall{"Accounting",
                   "_-* #,##0.00\\ \"€\"_-;\\-* #,##0.00\\ \"€\"_-;_-* \"-\"??\\ \"€\"_-;_-@_-",
                   zahl},
        Formatfall{"CurrencyWithLocale", "#,##0.00\\ [$€-407];[RED]\\-#,##0.00\\ [$€-407]", zahl},
        Formatfall{"QuotedUnit", "0.0\" Std.\"", zahl}, Formatfall{"Scientific", "0.00E+00", zahl},
        Formatfall{"General", "General", zahl}, Formatfall{"Percent", "0.00%", prozent},
        Formatfall{"QuotedPercentSign", "0\"%\"", zahl},
        Formatfall{"GermanDate", "DD.MM.YYYY", datum}, Formatfall{"ElapsedHours", "[h]:mm", datum},
        Formatfall{"LongDateWithLocale", "[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", datum}),
    Zeilenname{});

TEST(Datum, SerialDaysAsIsoInBothDateSystems) {
    using brivano::tabelle::datumAlsText;
    // Day 39890 counts in the 1900 system, which is the default. A whole number gives the date
    // without a time.
    EXPECT_EQ(datumAlsText(39890), "2009-03-18");
    EXPECT_EQ(datumAlsText(39890.75), "2009-03-18T18:00:00");
    // The same day as above in the 1904 system, whose numbers are 1462 lower: 39890 - 1462 =
    // 38428. Read with the wrong system, a date would be off by about four years.
    EXPECT_EQ(datumAlsText(38428, true), "2009-03-18");
    // Below 1 there is no day to show, so the fraction gives a time alone: 0.25 * 24 = 6 hours.
    EXPECT_EQ(datumAlsText(0.25), "06:00:00");
    // The last day with a year of four digits, the upper end of the range.
    EXPECT_EQ(datumAlsText(2958465), "9999-12-31");
    // A negative number is no date in either system; the answer is an empty text, not an
    // exception, so callers have to check for it.
    EXPECT_EQ(datumAlsText(-1), "");
}

} // namespace
