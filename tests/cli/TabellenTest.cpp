#include "Programmlauf.h"
#include "tests/tabelle/Testmappe.h"

#include "tabelle/Paket.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>

#include <csignal>

namespace {

// The build supplies this folder. Its belegschaft.csv and belegschaft.ods must hold the same
// people as belegschaft() below, because their output is compared byte for byte with that of the
// generated lists.
const std::filesystem::path tabellen = BRIVANO_TABELLEN;

// Finds the text at any position. Where a cell must open its line, the callers put "\n" in front
// of it, or use starts_with for the very first line.
bool enthaelt(const std::string& text, const std::string& teil) {
    return text.find(teil) != std::string::npos;
}

// The workforce of tabellen/belegschaft.csv and .ods as a workbook typed by a clerk: figures as
// numbers, an empty cell where the command line's value counts.
Testblatt belegschaft() {
    // Rows differ on purpose: the formula cell carries its result 10 beside "=5*2", Leer stands
    // for the empty church tax, and the last row ends one cell early, so a missing cell must count
    // like an empty one.
    return {{Text{"name"}, Text{"brutto"}, Text{"stundenreduktion"}, Text{"steuerklasse"},
             Text{"kirchensteuer"}, Text{"kinderfreibetrag"}},
            {Text{"Müller"}, Zahl{2500.5}, Zahl{5}, Zahl{1}, Zahl{9}, Zahl{0.5}},
            {Text{"Chef \"Otto\""}, Zahl{3100}, Formel{"=5*2", 10}, Zahl{4}, Leer{}, Zahl{0}},
            {Text{"Jürgen"}, Zahl{1800}, Zahl{0}, Zahl{3}, Zahl{8}}};
}

TEST(Tabellenstapel, TabXlsxOdsAndCsvGiveTheSameLines) {
    Testordner ordner;
    // The reference for the other formats. It must agree with belegschaft() cell by cell: 2500.5
    // there is 2500,5 here, the formula is its result 10, and the short last row ends in a tab
    // with nothing after it.
    const auto tab = ordner.schreiben(
        "belegschaft.txt",
        "name\tbrutto\tstundenreduktion\tsteuerklasse\tkirchensteuer\tkinderfreibetrag\n"
        "Müller\t2500,5\t5\t1\t9\t0,5\n"
        "Chef \"Otto\"\t3100\t10\t4\t\t0\n"
        "Jürgen\t1800\t0\t3\t8\t\n");
    const auto xlsx = ordner.pfad() / "belegschaft.xlsx";
    testmappeSchreiben(xlsx.string(), {{"Tabelle1", belegschaft()}});
    // The texts inline in the sheet, as workbooks written in constant memory hold them.
    const auto inlineXlsx = ordner.pfad() / "inline.xlsx";
    testmappeSchreiben(inlineXlsx.string(), {{"Tabelle1", belegschaft()}}, Textablage::inline_);
    // This run is asserted first, since the loop below measures every other format against its
    // output.
    const Programmlauf ausTab = aufrufen({"--stapel", tab.string(), "--tsv", "kug", "--kopf"});
    ASSERT_EQ(ausTab.rc, 0) << ausTab.fehler;
    // The cells as typed: the quotes of a name, the child allowance, the empty church tax.
    EXPECT_TRUE(enthaelt(ausTab.aus, "\nChef \"Otto\"\t2214\t4\t0\t0\t")) << ausTab.aus;
    // The output has its own column order: 1, 0,5 and 9 are tax class, child allowance and church
    // tax, while the list gives church tax before the allowance.
    EXPECT_TRUE(enthaelt(ausTab.aus, "\nMüller\t2143\t1\t0,5\t9\t")) << ausTab.aus;
    for (const std::filesystem::path& datei :
         {xlsx, inlineXlsx, tabellen / "belegschaft.ods", tabellen / "belegschaft.csv"}) {
        const Programmlauf lauf = aufrufen({"--stapel", datei.string(), "--tsv", "kug", "--kopf"});
        EXPECT_EQ(lauf.rc, 0) << datei << lauf.fehler;
        EXPECT_EQ(lauf.aus, ausTab.aus) << datei;
    }
}

TEST(Tabellenstapel, DateCellIsRefusedWithRowAndColumnAndTheRestGoesOn) {
    Testordner ordner;
    Testblatt blatt = belegschaft();
    // Indices start at 0 with the header row, so [2][1] is the brutto cell of the second person,
    // which the message must call Zeile 3.
    blatt[2][1] = Datum{2009, 3, 12};
    const auto xlsx = (ordner.pfad() / "datum.xlsx").string();
    testmappeSchreiben(xlsx, {{"Tabelle1", blatt}});
    const Programmlauf lauf = aufrufen({"--stapel", xlsx, "--tsv", "abgaben"});
    EXPECT_EQ(lauf.rc, 1);
    EXPECT_TRUE(enthaelt(lauf.fehler, xlsx + ", Zeile 3, Spalte brutto: ist ein Datum"))
        << lauf.fehler;
    EXPECT_TRUE(enthaelt(lauf.fehler, "1 von 3 Beispielen nicht gerechnet")) << lauf.fehler;
    // Without --kopf no header is written, so the first person opens the output; Jürgen, who comes
    // after the refused row, is found behind a line break.
    EXPECT_TRUE(lauf.aus.starts_with("Müller\t")) << lauf.aus;
    EXPECT_TRUE(enthaelt(lauf.aus, "\nJürgen\t")) << lauf.aus;
}

TEST(Tabellenstapel, SheetChosenByBlatt) {
    Testordner ordner;
    const auto xlsx = (ordner.pfad() / "zwei.xlsx").string();
    testmappeSchreiben(
        xlsx, {{"Notizen", {{Text{"Nichts"}}}},
               {"Belegschaft", {{Text{"name"}, Text{"brutto"}}, {Text{"Anna"}, Zahl{2000}}}}});
    // With no --blatt the first sheet is read, and its only cell is then taken for a column name.
    const Programmlauf erstes = aufrufen({"--stapel", xlsx, "--tsv", "kug"});
    EXPECT_EQ(erstes.rc, 2);
    EXPECT_TRUE(enthaelt(erstes.fehler, "unbekannter Spaltenname \"Nichts\"")) << erstes.fehler;
    const Programmlauf gewaehlt =
        aufrufen({"--stapel", xlsx, "--blatt", "Belegschaft", "--tsv", "kug"});
    EXPECT_EQ(gewaehlt.rc, 0) << gewaehlt.fehler;
    EXPECT_TRUE(gewaehlt.aus.starts_with("Anna\t2000\t")) << gewaehlt.aus;
    const Programmlauf fehlt = aufrufen({"--stapel", xlsx, "--blatt", "März", "--tsv", "kug"});
    EXPECT_EQ(fehlt.rc, 2);
    EXPECT_TRUE(enthaelt(fehlt.fehler, "kein Tabellenblatt \"März\"")) << fehlt.fehler;
    // A CSV file has no sheets to choose from, so --blatt is refused with it.
    const Programmlauf text = aufrufen(
        {"--stapel", (tabellen / "belegschaft.csv").string(), "--blatt", "A", "--tsv", "kug"});
    EXPECT_EQ(text.rc, 2);
}

// The saved examples of the window (Windows-1252, CR LF) as a workbook; the two files keep their
// bytes.
TEST(Tabellenstapel, SavedExamplesBecomeAWorkbookAndStayAsTheyAre) {
    Testordner ordner;
    const auto dateien = ordner.pfad() / "beispiele";
    std::filesystem::create_directories(dateien);
    ASSERT_EQ(aufrufen({"--brutto", "2500", "--name", "Jürgen", "--dateien", dateien.string(),
                        "--windows-1252"})
                  .rc,
              0);
    const std::string kugVorher = ganzeDatei(dateien / "KUG.txt");
    const std::string abgabenVorher = ganzeDatei(dateien / "ABGABEN.txt");
    // In Windows-1252 ü is the single byte FC, where UTF-8 needs two. The hex escape ends at the
    // r, which is no hex digit.
    ASSERT_TRUE(enthaelt(kugVorher, "J\xFCrgen\t"));
    const auto mappe = ordner.pfad() / "beispiele.xlsx";
    const Programmlauf lauf =
        aufrufen({"--beispiele", dateien.string(), "--tabelle", mappe.string()});
    EXPECT_EQ(lauf.rc, 0) << lauf.fehler;
    // An .xlsx file is a zip package, and these four bytes are the signature of its first entry.
    EXPECT_TRUE(ganzeDatei(mappe).starts_with("PK\x03\x04"));
    EXPECT_EQ(ganzeDatei(dateien / "KUG.txt"), kugVorher);
    EXPECT_EQ(ganzeDatei(dateien / "ABGABEN.txt"), abgabenVorher);
    const Programmlauf fehlt =
        aufrufen({"--beispiele", (ordner.pfad() / "fehlt").string(), "--tabelle", mappe.string()});
    EXPECT_EQ(fehlt.rc, 3);
    EXPECT_TRUE(enthaelt(fehlt.fehler, "fehlt: der Ordner")) << fehlt.fehler;
}

// The lines of a text, each with its line end.
std::vector<std::string> zeilenMitEnde(const std::string& text) {
    std::vector<std::string> zeilen;
    for (std::size_t anfang = 0; anfang < text.size();) {
        const std::size_t ende = std::min(text.find('\n', anfang), text.size() - 1);
        zeilen.push_back(text.substr(anfang, ende + 1 - anfang));
        anfang = ende + 1;
    }
    return zeilen;
}

std::string zusammen(const std::vector<std::string>& zeilen) {
    std::string text;
    for (const std::string& z : zeilen) {
        text += z;
    }
    return text;
}

// A workbook of files that are no longer pairs would show each example beside another one's
// deductions: what is wrong is said, exit 1, and no workbook is written.
TEST(Tabellenstapel, UnpairedSavedExamplesAreRefusedWithWhatIsWrong) {
    Testordner ordner;
    const auto gespeichert = ordner.pfad() / "gespeichert";
    std::filesystem::create_directories(gespeichert);
    for (const auto& [name, brutto] : {std::pair{"A", "2500"}, {"B", "2600"}, {"C", "2700"}}) {
        ASSERT_EQ(
            aufrufen({"--brutto", brutto, "--name", name, "--dateien", gespeichert.string()}).rc,
            0);
    }
    // Header and three examples in each.
    const std::vector<std::string> kug = zeilenMitEnde(ganzeDatei(gespeichert / "KUG.txt"));
    const std::vector<std::string> abgaben = zeilenMitEnde(ganzeDatei(gespeichert / "ABGABEN.txt"));
    ASSERT_EQ(kug.size(), 4u);
    ASSERT_EQ(abgaben.size(), 4u);
    struct Fall {
        const char* was;
        std::string kug;
        std::string abgaben;
        const char* meldung;
    };
    const std::string ganz = zusammen(kug);
    const std::vector<Fall> faelle = {
        {"ABGABEN.txt one row short", ganz, zusammen({abgaben[0], abgaben[1], abgaben[2]}),
         "KUG.txt hat 3 Beispiele, ABGABEN.txt 2"},
        {"KUG.txt ends inside a line", ganz.substr(0, ganz.size() - 10), zusammen(abgaben),
         "KUG.txt, Zeile 4: ohne Zeilenende (nur zum Teil geschrieben)"},
        {"a line torn off after four fields", ganz,
         zusammen({abgaben[0], abgaben[1],
                   abgaben[2].substr(0, abgaben[2].find('\t', abgaben[2].find('\t', 7) + 1)) + "\n",
                   abgaben[3]}),
         "ABGABEN.txt, Zeile 3: 4 statt 10 Felder (abgerissene Zeile)"},
        {"two rows crossed", ganz, zusammen({abgaben[0], abgaben[2], abgaben[1], abgaben[3]}),
         "KUG.txt, Zeile 2, und ABGABEN.txt, Zeile 2, sind nicht dasselbe Beispiel (\"A\", "
         "Brutto 2500 gegen \"B\", Brutto 2600)"},
    };
    for (const Fall& fall : faelle) {
        Testordner paar;
        paar.schreiben("KUG.txt", fall.kug);
        paar.schreiben("ABGABEN.txt", fall.abgaben);
        const auto mappe = ordner.pfad() / "beispiele.xlsx";
        const Programmlauf lauf =
            aufrufen({"--beispiele", paar.pfad().string(), "--tabelle", mappe.string()});
        EXPECT_EQ(lauf.rc, 1) << fall.was;
        EXPECT_EQ(lauf.fehler, "brivano-rechner: " + paar.pfad().string() + ": " + fall.meldung +
                                   "; keine Arbeitsmappe geschrieben\n")
            << fall.was;
        EXPECT_FALSE(std::filesystem::exists(mappe)) << fall.was;
    }
}

// Payroll data stays as private as the user made it, and a workbook kept elsewhere stays there.
TEST(Tabellenstapel, TheWorkbookKeepsItsTargetsModeAndLinkAndAReadOnlyOneIsRefused) {
    Testordner ordner;
    const auto liste = (tabellen / "belegschaft.csv").string();
    const auto privat = ordner.schreiben("privat.xlsx", "alt");
    ::chmod(privat.c_str(), 0600);
    ASSERT_EQ(aufrufen({"--stapel", liste, "--tabelle", privat.string()}).rc, 0);
    EXPECT_EQ(std::filesystem::status(privat).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(ganzeDatei(privat).starts_with("PK\x03\x04"));

    const auto verweis = ordner.pfad() / "verweis.xlsx";
    std::filesystem::create_symlink("privat.xlsx", verweis);
    ASSERT_EQ(aufrufen({"--stapel", liste, "--tabelle", verweis.string()}).rc, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(verweis));

    const auto geschuetzt = ordner.schreiben("geschuetzt.xlsx", "alt");
    ::chmod(geschuetzt.c_str(), 0444);
    const Programmlauf lauf = aufrufen({"--stapel", liste, "--tabelle", geschuetzt.string()});
    EXPECT_EQ(lauf.rc, 3);
    EXPECT_EQ(lauf.fehler, "brivano-rechner: " + geschuetzt.string() + ": ist schreibgeschützt\n");
    EXPECT_EQ(ganzeDatei(geschuetzt), "alt");
}

// kill -9 while the batch's workbook is open: nothing under a visible name stays behind.
TEST(Tabellenstapel, ABatchKilledDuringItsWorkbookLeavesNoVisibleFile) {
    Testordner ordner;
    const auto ziel = ordner.pfad() / "liste.xlsx";
    int eingabe[2];
    ASSERT_EQ(::pipe(eingabe), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        ::dup2(eingabe[0], STDIN_FILENO);
        ::close(eingabe[1]);
        const int nichts = ::open("/dev/null", O_WRONLY);
        ::dup2(nichts, STDOUT_FILENO);
        ::dup2(nichts, STDERR_FILENO);
        ::execl(BRIVANO_RECHNER, BRIVANO_RECHNER, "--stapel", "-", "--tabelle", ziel.c_str(),
                "--tsv", "kug", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(eingabe[0]);
    std::string zeilen = "name\tbrutto\n";
    // More than the pieces the batch reads at a time, so that rows reach the workbook.
    for (int i = 0; i < 20000; ++i) {
        zeilen += "MA" + std::to_string(i) + "\t" + std::to_string(1000 + i % 4000) + "\n";
    }
    // The input stays open: the program waits for more with its workbook begun.
    ASSERT_EQ(::write(eingabe[1], zeilen.data(), zeilen.size()),
              static_cast<ssize_t>(zeilen.size()));
    ::usleep(300000);
    ::kill(kind, SIGKILL);
    int status = 0;
    ::waitpid(kind, &status, 0);
    ::close(eingabe[1]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the program ended before it was killed";
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner.pfad())) {
        EXPECT_TRUE(eintrag.path().filename().string().starts_with("."))
            << eintrag.path().filename();
    }
    const Programmlauf wieder = starten({"--stapel", "-", "--tabelle", ziel.string()}, zeilen);
    EXPECT_EQ(wieder.rc, 0) << wieder.fehler;
    std::vector<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner.pfad())) {
        namen.push_back(eintrag.path().filename().string());
    }
    EXPECT_EQ(namen, std::vector<std::string>{"liste.xlsx"});
}

// The workbook is renamed over its target once complete: a target that is the saved examples'
// KUG.txt, or the batch's own list by another spelling, would be gone for good.
TEST(Tabellenstapel, AWorkbookNeverReplacesTheSavedExamplesOrTheList) {
    Testordner ordner;
    ASSERT_EQ(aufrufen({"--brutto", "2500", "--dateien", ordner.pfad().string()}).rc, 0);
    const std::string kugVorher = ganzeDatei(ordner.pfad() / "KUG.txt");
    const Programmlauf beispiele = aufrufen(
        {"--beispiele", ordner.pfad().string(), "--tabelle", (ordner.pfad() / "KUG.txt").string()});
    EXPECT_EQ(beispiele.rc, 2);
    EXPECT_TRUE(enthaelt(beispiele.fehler, "KUG.txt\" endet nicht auf .xlsx")) << beispiele.fehler;
    EXPECT_EQ(ganzeDatei(ordner.pfad() / "KUG.txt"), kugVorher);

    // The "." in the target path makes the two spellings differ as text although they name one
    // file, so comparing the strings alone would miss the clash.
    const auto liste = ordner.pfad() / "liste.xlsx";
    testmappeSchreiben(liste.string(), {{"Tabelle1", belegschaft()}});
    const std::string listeVorher = ganzeDatei(liste);
    const Programmlauf stapel = aufrufen(
        {"--stapel", liste.string(), "--tabelle", (ordner.pfad() / "." / "liste.xlsx").string()});
    EXPECT_EQ(stapel.rc, 2);
    EXPECT_TRUE(enthaelt(stapel.fehler, "liste.xlsx: ist auch die Arbeitsmappe von --tabelle"))
        << stapel.fehler;
    EXPECT_EQ(stapel.aus, "");
    EXPECT_EQ(ganzeDatei(liste), listeVorher);
}

TEST(Tabellenstapel, WorkbookOfABatchOnAFullDiskLeavesNoFileAndExitsThree) {
    Testordner ordner;
    const auto ziel = ordner.pfad() / "voll.xlsx";
    // A limit on the size of files as a disk that fills: the workbook's parts do not fit.
    const Programmlauf lauf =
        starten({"--stapel", (tabellen / "belegschaft.csv").string(), "--tabelle", ziel.string()},
                "", "", "trap '' XFSZ; ulimit -f 4; ");
    EXPECT_EQ(lauf.rc, 3) << lauf.fehler;
    // German only: the library's own lines ("[ERROR][…]") stay unseen.
    EXPECT_EQ(lauf.fehler, "brivano-rechner: " + ziel.string() +
                               ": Schreiben fehlgeschlagen (die Mappe lässt sich nicht packen: "
                               "Datei zu groß)\n");
    EXPECT_TRUE(std::filesystem::is_empty(ordner.pfad()));
    const Programmlauf platz =
        aufrufen({"--stapel", (tabellen / "belegschaft.csv").string(), "--tabelle", ziel.string()});
    EXPECT_EQ(platz.rc, 0) << platz.fehler;
    EXPECT_TRUE(ganzeDatei(ziel).starts_with("PK\x03\x04"));
}

} // namespace

namespace {

// The sheet XML of a written workbook, through the reader's own package.
std::string blattXml(const std::filesystem::path& mappe, const std::string& teil) {
    const std::string inhalt = ganzeDatei(mappe);
    return brivano::tabelle::Paket(inhalt).ganz(teil);
}

// One example into the workbook beside lines in Windows-1252: the workbook's text is the name
// as typed, whatever the lines' encoding.
TEST(Tabellenstapel, OneExampleIntoAWorkbookBesideWindows1252Lines) {
    Testordner ordner;
    const auto mappe = ordner.pfad() / "einer.xlsx";
    const Programmlauf lauf = aufrufen({"--brutto", "3000", "--name", "Jürgen", "--tsv", "kug",
                                        "--windows-1252", "--tabelle", mappe.string()});
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_TRUE(lauf.aus.starts_with("J\xFCrgen\t3000\t")) << lauf.aus;
    const std::string kug = blattXml(mappe, "xl/worksheets/sheet1.xml");
    // Row 1 holds the headings, so the example stands in row 2. The name is inline text in UTF-8,
    // though the same run wrote it to standard output with the byte FC; B2 has no type attribute,
    // which makes 3000 a number.
    EXPECT_TRUE(enthaelt(kug, "<c r=\"A2\" t=\"inlineStr\"><is><t>Jürgen</t></is></c>")) << kug;
    EXPECT_TRUE(enthaelt(kug, "<c r=\"B2\"><v>3000</v></c>")) << kug;
    const std::string abgaben = blattXml(mappe, "xl/worksheets/sheet2.xml");
    EXPECT_TRUE(enthaelt(abgaben, "<t>Jürgen</t>")) << abgaben;
}

// A name of digits is a name, a text cell and never a number; the name's ending counts in
// capitals as well, as spreadsheet programs take it.
TEST(Tabellenstapel, ANameOfDigitsIsTextInAWorkbookNamedInCapitals) {
    Testordner ordner;
    const auto mappe = ordner.pfad() / "N.XLSX";
    const Programmlauf lauf = aufrufen({"--name", "4711", "--tabelle", mappe.string()});
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    ASSERT_TRUE(std::filesystem::exists(mappe));
    const std::string kug = blattXml(mappe, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(enthaelt(kug, "<c r=\"A2\" t=\"inlineStr\"><is><t>4711</t></is></c>")) << kug;
}

} // namespace
