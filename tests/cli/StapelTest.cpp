/*
 * Tests the batch mode, which reads a header and then one example per line from a file, a pipe or
 * stdin and writes a line for each one it can compute. The pattern is mostly the same: build the
 * input as text, run it, then compare stdout with what single calls give (einzeln) and stderr with
 * the expected reports. A bad line costs exit code 1 and the batch goes on; a bad header gives 2
 * and an unreadable input 3, the latter also when reading breaks off midway. Further cases cover
 * encodings, appended files and limits on line length.
 */
#include "Programmlauf.h"

#include "befehlszeile/Rechner.h"
#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ios>
#include <streambuf>

namespace {

// The lines a single example writes, to compare a batch with.
std::string einzeln(std::vector<std::string> argumente, const char* datei) {
    // The list is taken by value, so the caller's stays as it was. The check below is an EXPECT
    // because googletest's ASSERT macros need a function that returns void; after a failure the
    // text is still returned for the caller's comparison.
    argumente.insert(argumente.end(), {"--tsv", datei});
    const Programmlauf lauf = aufrufen(argumente);
    EXPECT_EQ(lauf.rc, 0) << lauf.fehler;
    return lauf.aus;
}

bool enthaelt(const std::string& text, const std::string& teil) {
    return text.find(teil) != std::string::npos;
}

TEST(Stapel, BadLinesAreReportedAndTheRestIsComputed) {
    Testordner ordner;
    const auto datei = ordner.schreiben(
        "stapel.tsv", "name\tbrutto\tstundenreduktion\tsteuerklasse\tkirchensteuer\n"
                      "Anna\t2500\t5\t1\t9\n"
                      "Bert\t2500\t5\t7\t9\n"
                      "Cora\tzweitausend\t0\t1\t0\n"
                      "Dirk\t2500\t5\n"
                      "Emil\t3000\t36\t1\t0\n"
                      "Fina\t1800,5\t0\t2\t8\n");
    const Programmlauf lauf = aufrufen({"--stapel", datei.string(), "--tsv", "kug"});
    EXPECT_EQ(lauf.rc, 1);
    const std::string ort = datei.string() + ", Zeile ";
    EXPECT_TRUE(enthaelt(lauf.fehler, ort + "3, Spalte steuerklasse: \"7\"")) << lauf.fehler;
    EXPECT_TRUE(enthaelt(lauf.fehler, ort + "4, Spalte brutto: ")) << lauf.fehler;
    EXPECT_TRUE(enthaelt(lauf.fehler, ort + "5, Spalte steuerklasse: fehlt")) << lauf.fehler;
    EXPECT_TRUE(enthaelt(lauf.fehler, ort + "6, Spalte stundenreduktion: ")) << lauf.fehler;
    EXPECT_TRUE(enthaelt(lauf.fehler, "4 von 6 Beispielen nicht gerechnet")) << lauf.fehler;

    // The batch must write what the single calls write, joined in input order. Fina's reduction of
    // 0 hours is the default and is therefore not passed.
    EXPECT_EQ(lauf.aus, einzeln({"--name", "Anna", "--brutto", "2500", "--stundenreduktion", "5",
                                 "--steuerklasse", "1", "--kirchensteuer", "9"},
                                "kug") +
                            einzeln({"--name", "Fina", "--brutto", "1800,5", "--steuerklasse", "2",
                                     "--kirchensteuer", "8"},
                                    "kug"));
}

// Every kind of refused cell, and the lines refused as a whole, in the batch's own words. A
// line that follows a refused one is computed as if it stood alone.
TEST(Stapel, EveryKindOfRefusedCellHasItsOwnWords) {
    const std::string kopf = "name\tbrutto\tregelarbeitszeit\tstundenreduktion\tgebiet\t"
                             "steuerklasse\tkinderfreibetrag\tkirchensteuer\tlohnsteuertabelle\t"
                             "krankenversicherung\tkv-beitrag\tfreibetrag\teinmalzahlung\t"
                             "bisherige-einmalzahlungen\tueber-23\tsachsen\n";
    // A line that is valid as it stands, in the order of the header's sixteen columns. The empty
    // cell, index 10, is the private insurance contribution, which "gesetzlich" does not need.
    const std::vector<std::string> gut = {"A", "2500", "35",        "5",          "west", "1",
                                          "0", "9",    "allgemein", "gesetzlich", "",     "0",
                                          "0", "0",    "ja",        "nein"};
    struct Fall {
        // Pairs of column index and new text; {2, "40"} sets the regular hours to 40.
        std::vector<std::pair<std::size_t, std::string>> zellen; // changed from `gut`
        const char* meldung;
    };
    // Several cases sit on a border between two messages. 36 hours are a valid number but more
    // than the week of 35, while 41 is out of range even for a week of 40. "privat" with an empty
    // contribution is reported in the column kv-beitrag, not where the word stands. "ja" for
    // Saxony is refused because the base line says "west". "05" and "0,0" show that a number in
    // another spelling than the listed one is refused.
    const Fall faelle[] = {
        {{{2, "38"}}, "Spalte regelarbeitszeit: \"38\" ist nicht erlaubt, erlaubt: 35, 40"},
        {{{3, "41"}}, "Spalte stundenreduktion: \"41\" ist keine Stundenzahl von 0 bis 40"},
        {{{3, "05"}}, "Spalte stundenreduktion: \"05\" ist keine Stundenzahl von 0 bis 40"},
        {{{3, "1,5"}}, "Spalte stundenreduktion: \"1,5\" ist keine Stundenzahl von 0 bis 40"},
        {{{3, "123"}}, "Spalte stundenreduktion: \"123\" ist keine Stundenzahl von 0 bis 40"},
        {{{3, "36"}},
         "Spalte stundenreduktion: \"36\" ist mehr als die Regelarbeitszeit von 35 Stunden"},
        {{{2, "40"}, {3, "41"}},
         "Spalte stundenreduktion: \"41\" ist keine Stundenzahl von 0 bis 40"},
        {{{4, "West"}}, "Spalte gebiet: \"West\" ist nicht erlaubt, erlaubt: west, ost"},
        {{{5, "0"}}, "Spalte steuerklasse: \"0\" ist nicht erlaubt, erlaubt: 1 bis 6"},
        {{{5, "12"}}, "Spalte steuerklasse: \"12\" ist nicht erlaubt, erlaubt: 1 bis 6"},
        {{{6, "10,5"}},
         "Spalte kinderfreibetrag: \"10,5\" ist nicht erlaubt, erlaubt: 0, 0,5, 1, 1,5, … 10"},
        {{{6, "0,0"}},
         "Spalte kinderfreibetrag: \"0,0\" ist nicht erlaubt, erlaubt: 0, 0,5, 1, 1,5, … 10"},
        {{{7, "7"}}, "Spalte kirchensteuer: \"7\" ist nicht erlaubt, erlaubt: 0, 8, 9"},
        {{{8, "besondere"}},
         "Spalte lohnsteuertabelle: \"besondere\" ist nicht erlaubt, "
         "erlaubt: allgemein, besonders"},
        {{{9, "gesetzl."}},
         "Spalte krankenversicherung: \"gesetzl.\" ist nicht erlaubt, "
         "erlaubt: gesetzlich, privat"},
        {{{9, "privat"}, {10, "viel"}},
         "Spalte kv-beitrag: \"viel\" ist kein Betrag (deutsches Format, z. B. 1500,50)"},
        {{{11, "1.000"}},
         "Spalte freibetrag: \"1.000\" ist kein Betrag (deutsches Format, z. B. 1500,50)"},
        {{{12, "1 0"}},
         "Spalte einmalzahlung: \"1 0\" ist kein Betrag (deutsches Format, z. B. 1500,50)"},
        {{{13, "-"}},
         "Spalte bisherige-einmalzahlungen: \"-\" ist kein Betrag (deutsches "
         "Format, z. B. 1500,50)"},
        {{{14, "j"}}, "Spalte ueber-23: \"j\" ist nicht erlaubt, erlaubt: ja, nein"},
        {{{15, "Nein"}}, "Spalte sachsen: \"Nein\" ist nicht erlaubt, erlaubt: ja, nein"},
        {{{5, "fünf"}}, "Spalte steuerklasse: \"fünf\" ist nicht erlaubt, erlaubt: 1 bis 6"},
        {{{15, "ja"}},
         "Spalte sachsen: die Sonderregel Sachsen gilt nur mit dem Gebiet ost; im "
         "Fenster wählt sie Ost, und West schaltet sie ab"},
        {{{9, "privat"}}, "Spalte kv-beitrag: private Krankenversicherung ohne Monatsbeitrag"},
        {{{1, "2.450,00"}}, "Spalte brutto: keine Zahl: 2.450,00"},
        // The first refused cell of a line is the one reported.
        {{{5, "9"}, {7, "1"}}, "Spalte steuerklasse: \"9\" ist nicht erlaubt, erlaubt: 1 bis 6"},
    };
    std::string stapel = kopf;
    std::string erwartet;
    std::size_t zeile = 2;
    // Input and expected report grow side by side, one line each per case, so both must be
    // extended together.
    for (const Fall& fall : faelle) {
        std::vector<std::string> zellen = gut;
        for (const auto& [spalte, wert] : fall.zellen) {
            zellen[spalte] = wert;
        }
        for (std::size_t i = 0; i < zellen.size(); ++i) {
            stapel += zellen[i] + (i + 1 < zellen.size() ? "\t" : "\n");
        }
        erwartet += "brivano-rechner: Standardeingabe, Zeile " + std::to_string(zeile++) + ", " +
                    fall.meldung + "\n";
    }
    // Four fields end with the hours, so gebiet is the first column without a cell. A cell that is
    // absent is an error here, unlike the empty one at index 10.
    stapel += "A\t2500\t35\t5\n";
    erwartet += "brivano-rechner: Standardeingabe, Zeile " + std::to_string(zeile++) +
                ", Spalte gebiet: fehlt (die Zeile hat 4 von 16 Feldern)\n";
    // The tab at the end opens a seventeenth, empty field. No column can be named for it, so the
    // report carries just the line.
    stapel += "A\t2500\t35\t5\twest\t1\t0\t9\tallgemein\tgesetzlich\t\t0\t0\t0\tja\tnein\t\n";
    erwartet += "brivano-rechner: Standardeingabe, Zeile " + std::to_string(zeile++) +
                ": 17 Felder, die Kopfzeile nennt nur 16 Spalten\n";
    // The one good line, straight after the refused ones. It has "ja" for Saxony with "ost", the
    // pair that the base line's "west" made invalid above.
    stapel += "B\t2500\t35\t5\tost\t1\t0\t9\tallgemein\tgesetzlich\t\t0\t0\t0\tja\tja\n";
    ++zeile;
    // At this point zeile is one past the last line. Taking off the header and that one step gives
    // the examples (- 2), and one less for the good line gives the refused ones (- 3). With the 26
    // cases above, zeile is 31, which makes 28 of 29.
    erwartet += "brivano-rechner: Standardeingabe: " + std::to_string(zeile - 3) + " von " +
                std::to_string(zeile - 2) + " Beispielen nicht gerechnet\n";

    const Programmlauf lauf = aufrufen({"--stapel", "-", "--tsv", "kug"}, stapel);
    EXPECT_EQ(lauf.rc, 1);
    EXPECT_EQ(lauf.fehler, erwartet);
    EXPECT_EQ(lauf.aus,
              einzeln({"--name", "B", "--brutto", "2500", "--stundenreduktion", "5", "--gebiet",
                       "ost", "--steuerklasse", "1", "--kirchensteuer", "9", "--sachsen", "ja"},
                      "kug"));
}

// Missing columns and empty cells take the command line's values; CR LF, a byte-order mark
// and empty lines, as a spreadsheet may save them, are read too.
TEST(Stapel, CommandLineFillsWhatTheFileLeavesOpen) {
    const Programmlauf lauf = aufrufen({"--stapel", "-", "--tsv", "abgaben", "--steuerklasse", "1",
                                        "--kirchensteuer", "9", "--kinderfreibetrag", "2"},
                                       "\xEF\xBB\xBF"
                                       "brutto\tkinderfreibetrag\r\n"
                                       "3000\t\r\n"
                                       "\r\n"
                                       "1500\t1\r\n");
    EXPECT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, einzeln({"--brutto", "3000", "--steuerklasse", "1", "--kirchensteuer", "9",
                                 "--kinderfreibetrag", "2"},
                                "abgaben") +
                            einzeln({"--brutto", "1500", "--steuerklasse", "1", "--kirchensteuer",
                                     "9", "--kinderfreibetrag", "1"},
                                    "abgaben"));
}

// --ab-zeile N: the lines before N are only read, and reports keep the lines' own numbers.
TEST(Stapel, FromLineSkipsTheLinesBeforeAndKeepsTheNumbers) {
    const Programmlauf lauf = aufrufen({"--stapel", "-", "--tsv", "kug", "--ab-zeile", "3"},
                                       "name\tbrutto\nA\t2000\nB\tzwei\nC\t3000\n");
    EXPECT_EQ(lauf.rc, 1) << lauf.fehler;
    EXPECT_TRUE(enthaelt(lauf.fehler, "Standardeingabe, Zeile 3, Spalte brutto")) << lauf.fehler;
    // The total is 2, for B and C; A, which was skipped, does not count.
    EXPECT_TRUE(enthaelt(lauf.fehler, "1 von 2 Beispielen nicht gerechnet")) << lauf.fehler;
    const auto zeilen = zeilenDer(lauf.aus);
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].substr(0, 7), "C\t3000\t");
}

// A batch whose header cannot be used, with a part of the message expected for it.
struct Kopffehler {
    const char* name;
    std::string inhalt;
    std::string meldung;
};

class Stapelkopf : public testing::TestWithParam<Kopffehler> {};

// With a bad header no example is computed, hence code 2 instead of the 1 for single bad lines,
// and an empty stdout.
TEST_P(Stapelkopf, HeaderProblemsAreUsageErrors) {
    const Programmlauf lauf = aufrufen({"--stapel", "-", "--tsv", "kug"}, GetParam().inhalt);
    EXPECT_EQ(lauf.rc, 2);
    EXPECT_TRUE(enthaelt(lauf.fehler, GetParam().meldung)) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "");
}

// The last case is one byte over the limit: (1 << 20) + 1 = 1048577 characters before the line
// break.
INSTANTIATE_TEST_SUITE_P(
    Stapel, Stapelkopf,
    testing::Values(
        Kopffehler{"UnknownColumnName", "brutto\tgehalt\n2000\t1\n",
                   "Zeile 1, Spalte 2: unbekannter Spaltenname \"gehalt\""},
        Kopffehler{"ColumnTwice", "brutto\tbrutto\n2000\t1\n", "\"brutto\" steht zweimal"},
        Kopffehler{"EmptyInput", "", "es fehlt die Kopfzeile"},
        Kopffehler{"HeaderLongerThanOneMiB", std::string((1 << 20) + 1, 'x') + "\n2000\n",
                   "Standardeingabe: Kopfzeile länger als 1 MiB"}),
    Zeilenname{});

// An empty file is a batch without its header, as empty standard input is, not a file that is no
// spreadsheet; --zellen shows no row.
TEST(Stapel, EmptyFileLacksTheHeaderAndShowsNoCells) {
    Testordner ordner;
    const auto leer = ordner.schreiben("leer.tsv", "");
    const Programmlauf stapel = aufrufen({"--stapel", leer.string(), "--tsv", "kug"});
    EXPECT_EQ(stapel.rc, 2);
    // Compared whole, so the hint to --help that marks a usage error is checked as well.
    EXPECT_EQ(stapel.fehler, "brivano-rechner: " + leer.string() +
                                 ": leer, es fehlt die Kopfzeile mit den Spalten\n"
                                 "Hilfe: brivano-rechner --help\n");
    const Programmlauf zellen = aufrufen({"--zellen", leer.string()});
    EXPECT_EQ(zellen.rc, 0) << zellen.fehler;
    EXPECT_EQ(zellen.aus, "");
}

// A header line that never ends (/dev/zero) stops once it is longer than 1 MiB, instead of being
// read for ever.
TEST(Stapel, HeaderWithoutEndStopsAfterOneMiB) {
    // starten already redirects stdin from a file, but the shell works through redirections from
    // left to right and this later one wins. If the program kept reading, timeout would end it
    // after 20 seconds with a code of its own, 124, and the check for 2 would fail. The blank
    // after 20 is needed because the prefix is joined directly to the program's name.
    const Programmlauf lauf =
        starten({"--stapel", "-", "--tsv", "kug"}, "", "</dev/zero", "timeout 20 ");
    EXPECT_EQ(lauf.rc, 2) << lauf.fehler;
    EXPECT_TRUE(enthaelt(lauf.fehler, "Standardeingabe: Kopfzeile länger als 1 MiB"))
        << lauf.fehler;
    EXPECT_EQ(lauf.aus, "");
}

TEST(Stapel, RefusedBatchLeavesTheFilesAndAMissingFileIsAnInputFailure) {
    // A refused batch leaves the program's files as they were: not even header lines.
    Testordner ordner;
    // The header is refused for the unknown column "gehalt", with a folder given where both files
    // would otherwise appear.
    const Programmlauf inOrdner = aufrufen({"--stapel", "-", "--dateien", ordner.pfad().string()},
                                           "brutto\tgehalt\n2000\t1\n");
    EXPECT_EQ(inOrdner.rc, 2);
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad() / "KUG.txt"));
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad() / "ABGABEN.txt"));

    const Programmlauf fehlt = aufrufen({"--stapel", "/nicht/vorhanden.tsv", "--tsv", "kug"});
    EXPECT_EQ(fehlt.rc, 3) << "a file that cannot be read is an input failure";
    EXPECT_TRUE(enthaelt(fehlt.fehler, "/nicht/vorhanden.tsv")) << fehlt.fehler;
}

// Appending to a folder follows the window's save: only a missing KUG.txt brings header lines,
// and then into both files.
TEST(Stapel, FolderFilesGetHeaderLinesAsTheProgramWritesThem) {
    Testordner ordner;
    const std::string stapel = "name\tbrutto\nA\t2000\nB\t2100\n";
    const auto kug = ordner.pfad() / "KUG.txt";
    const auto abgaben = ordner.pfad() / "ABGABEN.txt";
    const std::vector<std::string> argumente = {"--stapel", "-", "--dateien",
                                                ordner.pfad().string(), "--windows-1252"};
    // The same batch runs three times. The first run writes a header and two lines into each file,
    // the second adds two lines to each. With KUG.txt removed, the third starts it afresh with 3
    // lines and puts another header into ABGABEN.txt: 5 + 1 + 2 = 8 lines.
    ASSERT_EQ(aufrufen(argumente, stapel).rc, 0);
    ASSERT_EQ(aufrufen(argumente, stapel).rc, 0);
    std::filesystem::remove(kug);
    const Programmlauf dritter = aufrufen(argumente, stapel);
    ASSERT_EQ(dritter.rc, 0) << dritter.fehler;
    EXPECT_EQ(dritter.aus, "") << "files only, nothing on stdout";

    const auto kugZeilen = zeilenDer(ganzeDatei(kug));
    const auto abgabenZeilen = zeilenDer(ganzeDatei(abgaben));
    ASSERT_EQ(kugZeilen.size(), 3u);
    EXPECT_EQ(kugZeilen[0].substr(0, 5), "Name\t");
    const Exportsatz erster(kugZeilen[0], kugZeilen[1]);
    EXPECT_EQ(erster["Name"], "A");
    EXPECT_EQ(erster["Brutto"], "2000");
    ASSERT_EQ(abgabenZeilen.size(), 8u);
    for (std::size_t kopf : {0u, 5u}) {
        EXPECT_EQ(abgabenZeilen[kopf].substr(0, 12), "Name\tBrutto\t") << kopf;
    }
    const Exportsatz letzter(abgabenZeilen[5], abgabenZeilen[7]);
    EXPECT_EQ(letzter["Name"], "B");
    EXPECT_EQ(letzter["Brutto"], "2100");
    for (const auto& zeile : abgabenZeilen) {
        // zeilenDer splits at the line feed alone, so the carriage return is still there as the
        // last character.
        EXPECT_EQ(zeile.back(), '\r') << "CR LF as the program writes";
    }
    EXPECT_TRUE(enthaelt(abgabenZeilen[0], "Solidarit\xE4tszuschlag"));
}

// A batch saved by a spreadsheet in Windows-1252: each line that is no UTF-8 is read in that code
// page, so the names keep their umlauts; UTF-8 lines beside them stay as they are.
TEST(Stapel, LinesInWindows1252KeepTheirUmlauts) {
    // FC before "l" and a lone 80 are not valid UTF-8, so these two lines fall back to the code
    // page, where 80 is the euro sign. C3 BC in the third is a proper UTF-8 "ü". The choice is
    // made for each line, not for the whole input.
    const std::string stapel =
        "name\tbrutto\nM\xFCller\t2000\nK\x80nig\t2100\nJ\xC3\xBCrgen\t2200\n";
    const Programmlauf utf8 = aufrufen({"--stapel", "-", "--tsv", "kug"}, stapel);
    ASSERT_EQ(utf8.rc, 0) << utf8.fehler;
    const auto zeilen = zeilenDer(utf8.aus);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(felderDer(zeilen[0])[0], "Müller");
    EXPECT_EQ(felderDer(zeilen[1])[0], "K€nig");
    EXPECT_EQ(felderDer(zeilen[2])[0], "Jürgen");

    const Programmlauf cp1252 =
        aufrufen({"--stapel", "-", "--tsv", "kug", "--windows-1252"}, stapel);
    ASSERT_EQ(cp1252.rc, 0) << cp1252.fehler;
    EXPECT_EQ(cp1252.aus.substr(0, 7), "M\xFCller\t");
    // With the line break in front, the name must stand at the start of a line. On output "ü"
    // becomes the one byte FC, whether it was read as FC or as C3 BC.
    EXPECT_TRUE(enthaelt(cp1252.aus, "\r\nK\x80nig\t"));
    EXPECT_TRUE(enthaelt(cp1252.aus, "\r\nJ\xFCrgen\t"));
}

// A name read in Windows-1252 and written in it comes back as its bytes, where the way through
// UTF-8 gives them back: the five bytes the code page leaves unassigned become "?", a CR inside
// the cell a blank, an empty cell the default name; a UTF-8 line beside them, a name longer than
// two blocks and an ASCII one are written as ever. Both files and standard output alike.
TEST(Stapel, NamesInWindows1252AreWrittenBackAsTheWayThroughUtf8GivesThem) {
    // The A line holds the five unassigned bytes followed by 80, which is assigned and must
    // survive. In the long name the bytes to convert stand at both ends with forty plain
    // characters between them.
    const std::string stapel = "name\tbrutto\n"
                               "M\xFCller\t2000\n"
                               "A\x81\x8D\x8F\x90\x9D"
                               "B\x80\t2000\n"
                               "C\rD \xE4\t2000\n"
                               "\t2000\n"
                               "J\xC3\xBCrgen\t2000\n"
                               "\xC4xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\xFC\x9C\t2000\n"
                               "Plain\t2000\n";
    // In the order of the input; "Beispiel" is the default name for the line with the empty cell.
    const std::vector<std::string> erwartet = {
        "M\xFCller",
        "A?????B\x80",
        "C D \xE4",
        "Beispiel",
        "J\xFC"
        "rgen",
        "\xC4xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\xFC\x9C",
        "Plain"};
    // Takes the text up to the first tab of each line. It splits at CR LF and not with zeilenDer,
    // so that a single CR or LF left inside a name would show up as a wrong name.
    const auto namen = [](const std::string& text) {
        std::vector<std::string> gefunden;
        for (std::size_t anfang = 0; anfang < text.size();) {
            const std::size_t ende = text.find("\r\n", anfang);
            gefunden.push_back(text.substr(anfang, text.find('\t', anfang) - anfang));
            // Steps over the two bytes of the line end; a last line without one ends the loop. For
            // "A\t1\r\nB\t2\r\n" the starts are 0 and 5, and 10 is the end.
            anfang = ende == std::string::npos ? text.size() : ende + 2;
        }
        return gefunden;
    };
    // Without --kopf stdout has no header, so the names can be compared as they come.
    const Programmlauf aus = aufrufen({"--stapel", "-", "--tsv", "kug", "--windows-1252"}, stapel);
    ASSERT_EQ(aus.rc, 0) << aus.fehler;
    EXPECT_EQ(namen(aus.aus), erwartet);
    Testordner ordner;
    const Programmlauf dateien =
        aufrufen({"--stapel", "-", "--dateien", ordner.pfad().string(), "--windows-1252"}, stapel);
    ASSERT_EQ(dateien.rc, 0) << dateien.fehler;
    for (const char* datei : {"KUG.txt", "ABGABEN.txt"}) {
        std::vector<std::string> gefunden = namen(ganzeDatei(ordner.pfad() / datei));
        // Must come before the erase, which is undefined on an empty vector.
        ASSERT_FALSE(gefunden.empty()) << datei;
        gefunden.erase(gefunden.begin()); // the header
        EXPECT_EQ(gefunden, erwartet) << datei;
    }
}

// A line of 60 MB under a memory limit of 40 MB: reported and skipped, the batch goes on.
TEST(Stapel, OverlongLineIsSkippedWithoutBeingHeld) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any memory limit allows";
#endif
    Testordner ordner;
    const auto fehler = ordner.pfad() / "stderr";
    const auto aus = ordner.pfad() / "stdout";
    // The long line is produced in a subshell of its own and streamed through the pipe, so it is
    // not held in the test either. ulimit applies to the second subshell alone and leaves the test
    // process as it is. The backslashes are doubled because printf and tr are to interpret them,
    // not the compiler.
    const std::string skript =
        "( printf 'name\\tbrutto\\nA\\t2000\\n'; head -c 60000000 /dev/zero | "
        "tr '\\0' x; printf '\\nB\\t2100\\n' ) | ( ulimit -v 40000; " +
        imShell(BRIVANO_RECHNER) + " --stapel - --tsv kug >" + imShell(aus.string()) + " 2>" +
        imShell(fehler.string()) + " )";
    // A pipeline ends with the status of its last command, here the subshell with the program. A
    // crash for lack of memory would therefore not pass as the expected 1.
    const int status = std::system(skript.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1) << ganzeDatei(fehler);
    EXPECT_TRUE(enthaelt(ganzeDatei(fehler), "Standardeingabe, Zeile 3: länger als 1 MiB, "
                                             "übersprungen"))
        << ganzeDatei(fehler);
    // A stands before the long line and B after it: B shows that reading resumes at the next line
    // break.
    const auto zeilen = zeilenDer(ganzeDatei(aus));
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].substr(0, 7), "A\t2000\t");
    EXPECT_EQ(zeilen[1].substr(0, 7), "B\t2100\t");
}

// A named pipe is read as it comes; only what is neither a file nor a pipe is refused.
TEST(Stapel, NamedPipeIsReadLikeAFile) {
    Testordner ordner;
    const auto rohr = ordner.pfad() / "rohr";
    ASSERT_EQ(::mkfifo(rohr.c_str(), 0600), 0);
    // Opening a named pipe for writing blocks until someone opens it for reading. Without the "&",
    // system would wait for a reader that starts only afterwards.
    const std::string skript = "printf 'brutto\\n2000\\n' >" + imShell(rohr.string()) + " &";
    ASSERT_EQ(std::system(skript.c_str()), 0);
    const Programmlauf lauf = starten({"--stapel", rohr.string(), "--tsv", "kug"});
    EXPECT_EQ(lauf.rc, 0) << lauf.fehler;
    // The input has no name column, so the line begins with the default name. "Beispiel\t2000\t"
    // is 14 characters long.
    EXPECT_EQ(lauf.aus.substr(0, 14), "Beispiel\t2000\t");
}

// Serves its text with one read, then fails as a file's stream buffer does on a read error.
class Lesefehlerpuffer : public std::streambuf {
public:
    explicit Lesefehlerpuffer(std::string text) : text_(std::move(text)) {}

protected:
    // Serves block reads alone. Character-wise input goes through underflow, which keeps the base
    // class's behaviour and reports the end at once, so a reader built on that would see an empty
    // stream instead of the error. An istream that reads a block catches the exception and sets
    // badbit, unless its exception mask asks for it to be passed on.
    std::streamsize xsgetn(char* ziel, std::streamsize anzahl) override {
        if (text_.empty()) {
            throw std::ios_base::failure("read error", std::make_error_code(std::errc::io_error));
        }
        // Gives out no more than is left. If the caller asks for less than the whole text, the
        // rest waits for the next call and the error comes after it.
        const auto n = std::min(anzahl, static_cast<std::streamsize>(text_.size()));
        text_.copy(ziel, static_cast<std::size_t>(n));
        text_.erase(0, static_cast<std::size_t>(n));
        return n;
    }

private:
    // What has not been read yet; once empty, the next block read fails.
    std::string text_;
};

struct Lesefehlerfall {
    const char* name;
    std::string stapel; // what is read before the error
    // The number of lines expected on stdout, header and unfinished last line not counted.
    std::size_t geschrieben;
    std::string meldung;
};

// googletest finds this through the parameter's namespace, so it must stay beside the struct.
// Without it, a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const Lesefehlerfall& f, std::ostream* os) {
    *os << f.name;
}

// The caller supplies the line break as part of zeile; a count of 0 gives an empty text.
std::string zeilenAus(const std::string& zeile, int anzahl) {
    std::string text;
    for (int i = 0; i < anzahl; ++i) {
        text += zeile;
    }
    return text;
}

class Lesefehler : public testing::TestWithParam<Lesefehlerfall> {};

// A read error in the middle: the lines before it are written, the error is named with the last
// line read, exit code 3.
TEST_P(Lesefehler, IsReportedWithExitThree) {
    const Lesefehlerfall& fall = GetParam();
    // Declared before the stream, which keeps just a pointer to it, so the buffer is destroyed
    // after the stream.
    Lesefehlerpuffer puffer(fall.stapel);
    std::istream ein(&puffer);
    std::ostringstream aus;
    std::ostringstream fehler;
    const std::vector<std::string_view> argumente = {"--stapel", "-", "--tsv", "kug"};
    // Calls ausfuehren directly, because aufrufen takes its input as a string and could not pass
    // on a stream that fails.
    EXPECT_EQ(brivano::befehlszeile::ausfuehren(argumente, ein, aus, fehler), 3);
    EXPECT_EQ(zeilenDer(aus.str()).size(), fall.geschrieben);
    EXPECT_TRUE(enthaelt(fehler.str(), fall.meldung)) << fehler.str();
}

INSTANTIATE_TEST_SUITE_P(
    Stapel, Lesefehler,
    testing::Values(Lesefehlerfall{"InTheMiddle", "brutto\n2000\n2100\n21", 2,
                                   "Standardeingabe: Lesefehler nach Zeile 3 (Ein-/Ausgabefehler "
                                   "des Geräts); die Zeilen davor sind gerechnet"},
                    // Beyond the first piece of 128 KiB the count goes on over every piece read.
                    Lesefehlerfall{"BeyondTheFirstPiece", "brutto\n" + zeilenAus("2000\n", 30000),
                                   30000, "Standardeingabe: Lesefehler nach Zeile 30001 ("}),
    Zeilenname{});

} // namespace
