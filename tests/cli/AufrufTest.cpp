/*
 * Runs the command-line program and checks what a caller sees of it: exit code, standard output
 * and standard error. Two tables of wrong calls share one case type. The first holds calls the
 * program refuses as such, which end with 2; the second holds calculations that stop, which end
 * with 1 and are tried in both output forms. The remaining tests cover successful calls: the start
 * state, the help text and the -- that ends the options.
 */
#include "Programmlauf.h"

#include "befehlszeile/Fehler.h"
#include "beispiel/Eingabe.h"
#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>

namespace {

// Finds the part anywhere in the text, so a case may give just the telling beginning of a message
// and leave the rest of its wording free.
bool enthaelt(const std::string& text, const std::string& teil) {
    return text.find(teil) != std::string::npos;
}

// One wrong call and the fragment its error message must contain. Both suites below use it and
// differ in the exit code they expect. The name becomes part of the test's name, so it must be
// unique within its table and free of spaces.
struct Fehlerfall {
    const char* name;
    std::vector<std::string> argumente;
    std::string meldung; // what stderr must name
};

// Values the window's lists would never offer, and calls that cannot be carried out.
class Aufruffehler : public testing::TestWithParam<Fehlerfall> {};

TEST_P(Aufruffehler, NamesTheOptionAndExitsWithTwo) {
    const Fehlerfall& fall = GetParam();
    const Programmlauf lauf = aufrufen(fall.argumente);
    EXPECT_EQ(lauf.rc, 2);
    // The fragment is joined to the program's name before the search, so it has to follow that
    // prefix directly and cannot match somewhere later in the message.
    EXPECT_TRUE(enthaelt(lauf.fehler, "brivano-rechner: " + fall.meldung))
        << "expected " << fall.meldung << ", got " << lauf.fehler;
    // Exactly empty: a refused call leaves no part of a result for a script that reads standard
    // output.
    EXPECT_EQ(lauf.aus, "");
}

// Settings a case does not name keep their start values: a cut of 36 is refused because the
// regular hours start at 35, while the cut of 41 comes with --regelarbeitszeit 40 to try the other
// limit. The texts 05 and 0.5 are refused although they read as numbers, since they are not
// written as the lists write them. In --threads 2 --threads=3 both spellings count as the same
// option given twice. A fragment that stops early, such as "--sachsen: ", fixes the option named
// and leaves the reason open.
INSTANTIATE_TEST_SUITE_P(
    Aufruf, Aufruffehler,
    testing::Values(
        Fehlerfall{"ClassSeven", {"--steuerklasse", "7"}, "--steuerklasse: \"7\""},
        Fehlerfall{"ClassZero", {"--steuerklasse", "0"}, "--steuerklasse: \"0\""},
        Fehlerfall{"ChildAllowanceWithADecimalPoint",
                   {"--kinderfreibetrag", "0.5"},
                   "--kinderfreibetrag: \"0.5\""},
        Fehlerfall{"ChildAllowanceBeyondTheList",
                   {"--kinderfreibetrag", "10,5"},
                   "--kinderfreibetrag: \"10,5\""},
        Fehlerfall{"ChurchTaxRateNotInTheList", {"--kirchensteuer", "7"}, "--kirchensteuer: \"7\""},
        Fehlerfall{"RegularHoursNeither35Nor40",
                   {"--regelarbeitszeit", "38"},
                   "--regelarbeitszeit: \"38\""},
        Fehlerfall{"CutAboveThe35Hours",
                   {"--stundenreduktion", "36"},
                   "--stundenreduktion: \"36\" ist mehr als"},
        Fehlerfall{"CutAboveThe40Hours",
                   {"--stundenreduktion", "41", "--regelarbeitszeit", "40"},
                   "--stundenreduktion: \"41\""},
        Fehlerfall{"NegativeCut", {"--stundenreduktion", "-1"}, "--stundenreduktion: \"-1\""},
        Fehlerfall{"CutWithALeadingZeroIsNoListEntry",
                   {"--stundenreduktion", "05"},
                   "--stundenreduktion: \"05\""},
        Fehlerfall{"UnknownArea", {"--gebiet", "nord"}, "--gebiet: \"nord\""},
        Fehlerfall{"UnknownInsurance",
                   {"--krankenversicherung", "keine"},
                   "--krankenversicherung: \"keine\""},
        Fehlerfall{
            "AgeNeitherYesNorNo", {"--ueber-23", "vielleicht"}, "--ueber-23: \"vielleicht\""},
        Fehlerfall{"SaxonyInTheWest", {"--sachsen", "ja", "--gebiet", "west"}, "--sachsen: "},
        Fehlerfall{"OneTimePaymentNoAmount",
                   {"--einmalzahlung", "tausend"},
                   "--einmalzahlung: \"tausend\" ist kein Betrag"},
        Fehlerfall{"EmptyAllowance", {"--freibetrag", ""}, "--freibetrag: \"\" ist kein Betrag"},
        Fehlerfall{"PremiumWithAGroupingDot", {"--kv-beitrag", "1.000"}, "--kv-beitrag: \"1.000\""},
        Fehlerfall{"OptionTwice",
                   {"--steuerklasse", "1", "--steuerklasse", "2"},
                   "--steuerklasse: zweimal"},
        Fehlerfall{"ValueMissing", {"--brutto"}, "--brutto: es fehlt der Wert"},
        Fehlerfall{"UnknownOption", {"--bruto", "2000"}, "--bruto: unbekannte Option"},
        Fehlerfall{"ArgumentWithoutOption", {"2000"}, "\"2000\": unerwartetes Argument"},
        Fehlerfall{"ArgumentAfterTheEndOfOptions",
                   {"--brutto", "3000", "--", "--steuerklasse"},
                   "\"--steuerklasse\": unerwartetes Argument nach \"--\""},
        Fehlerfall{"UnknownFile", {"--tsv", "alle"}, "--tsv: \"alle\""},
        Fehlerfall{"HeaderWithoutTsv", {"--kopf"}, "--kopf gilt nur mit --tsv"},
        Fehlerfall{"EncodingWithoutOutput", {"--windows-1252"}, "--windows-1252 gilt nur mit"},
        Fehlerfall{"EncodingOfAWorkbookAlone",
                   {"--tabelle", "x.xlsx", "--windows-1252"},
                   "--windows-1252 gilt nur mit"},
        Fehlerfall{"WorkbookNamedAsAnotherKind",
                   {"--brutto", "3000", "--tabelle", "liste.ods"},
                   "--tabelle: \"liste.ods\" endet nicht auf .xlsx"},
        Fehlerfall{"SheetWithoutBatch", {"--blatt", "März", "--tsv", "kug"}, "--blatt gilt nur"},
        Fehlerfall{"SavedExamplesWithoutWorkbook", {"--beispiele", "ordner"}, "--beispiele ORDNER"},
        Fehlerfall{"SavedExamplesWithAnExample",
                   {"--beispiele", "ordner", "--tabelle", "x.xlsx", "--brutto", "3000"},
                   "--beispiele ORDNER steht allein"},
        Fehlerfall{"BatchWithoutOutput", {"--stapel", "x.tsv"}, "--stapel braucht"},
        Fehlerfall{"ThreadsWithoutBatch", {"--threads", "4"}, "--threads gilt nur mit --stapel"},
        Fehlerfall{"FromLineWithoutBatch", {"--ab-zeile", "5"}, "--ab-zeile gilt nur mit --stapel"},
        Fehlerfall{"FromTheHeaderLine",
                   {"--stapel", "-", "--tsv", "kug", "--ab-zeile", "1"},
                   "--ab-zeile: \"1\" ist keine Zeilennummer ab 2"},
        Fehlerfall{"NoThreads",
                   {"--stapel", "-", "--tsv", "kug", "--threads", "0"},
                   "--threads: \"0\" ist keine Zahl von 1 bis 1024"},
        Fehlerfall{"NoThreadsInTwoDigits",
                   {"--stapel", "-", "--tsv", "kug", "--threads", "00"},
                   "--threads: \"00\" ist keine Zahl von 1 bis 1024"},
        Fehlerfall{"ThreadsNoNumber",
                   {"--stapel", "-", "--tsv", "kug", "--threads", "viele"},
                   "--threads: \"viele\""},
        Fehlerfall{"ThreadsBeyondTheLimit",
                   {"--stapel", "-", "--tsv", "kug", "--threads", "1025"},
                   "--threads: \"1025\""},
        Fehlerfall{"ThreadsTwice",
                   {"--stapel", "-", "--tsv", "kug", "--threads", "2", "--threads=3"},
                   "--threads: zweimal"},
        Fehlerfall{"TableWithATaxSetting",
                   {"--satztabelle", "--steuerklasse", "1"},
                   "--steuerklasse: gilt nicht für --satztabelle"},
        Fehlerfall{"TableWithTsv", {"--satztabelle", "--tsv", "kug"}, "--satztabelle"},
        Fehlerfall{"TableWithAValue", {"--satztabelle=ja"}, "--satztabelle: nimmt keinen Wert"},
        Fehlerfall{"HelpWithOtherOptions", {"--help", "--brutto", "1"}, "--help steht allein"},
        Fehlerfall{"HelpWithDetails", {"--help", "--details"}, "--help steht allein"},
        Fehlerfall{"HelpWithVersion", {"--version", "--help"}, "--help steht allein"},
        Fehlerfall{
            "VersionWithAnExample", {"--version", "--brutto", "1"}, "--version steht allein"},
        Fehlerfall{"VersionWithSavedExamples",
                   {"--version", "--beispiele", "b", "--tabelle", "w.xlsx"},
                   "--version steht allein"},
        Fehlerfall{"VersionWithAValue", {"--version=1"}, "--version: nimmt keinen Wert"},
        Fehlerfall{"DetailsWithTsv", {"--details", "--tsv", "kug"}, "--details gilt nur"},
        Fehlerfall{"DetailsWithSeries", {"--details", "--verlauf"}, "--details gilt nur"},
        Fehlerfall{"DetailsWithAValue", {"--details=ja"}, "--details: nimmt keinen Wert"},
        Fehlerfall{
            "SeriesIntoFiles", {"--verlauf", "--dateien", "ordner"}, "--verlauf schreibt nur"},
        Fehlerfall{"SeriesWithTheTable", {"--verlauf", "--satztabelle"}, "--verlauf schreibt nur"},
        Fehlerfall{
            "SeriesInWindows1252", {"--verlauf", "--windows-1252"}, "--windows-1252 gilt nur mit"},
        Fehlerfall{"HeaderWithDetails",
                   {"--details", "--kopf"},
                   "--kopf gilt nur mit --tsv kug|abgaben, --verlauf oder --klassenvergleich"}),
    Zeilenname{});

// A calculation the window would stop silently: the program says which input stopped it, exits
// with 1 and writes no result, in either output form.
class Rechenabbruch : public testing::TestWithParam<Fehlerfall> {};

// Shared by both tests of the suite. A failed EXPECT does not end the test, so a wrong exit code,
// message and output are reported together.
void pruefeAbbruch(const Programmlauf& lauf, const std::string& meldung) {
    EXPECT_EQ(lauf.rc, 1);
    EXPECT_TRUE(enthaelt(lauf.fehler, "brivano-rechner: " + meldung))
        << "expected " << meldung << ", got " << lauf.fehler;
    EXPECT_EQ(lauf.aus, "");
}

TEST_P(Rechenabbruch, NamesTheInputAndExitsWithOne) {
    pruefeAbbruch(aufrufen(GetParam().argumente), GetParam().meldung);
}

TEST_P(Rechenabbruch, WritesNoTsvLineEither) {
    // GetParam() gives a const reference to the case, so the arguments are copied before the
    // output option is added. The message expected stays the one of the readable form.
    std::vector<std::string> argumente = GetParam().argumente;
    argumente.insert(argumente.end(), {"--tsv", "kug"});
    pruefeAbbruch(aufrufen(argumente), GetParam().meldung);
}

// The exit code is 1 here, not 2, because the calculation stops rather than the call being
// refused: --brutto abc belongs here, while --einmalzahlung tausend stands in the table above.
// Amounts are tried just above 32767, with 32767,5, and far out on the negative side, with -40000.
// Private insurance without a premium is reported under --kv-beitrag, the option left out, not
// under the one given. The overflow fragment ends with a line break, so the message must stop
// there.
INSTANTIATE_TEST_SUITE_P(
    Aufruf, Rechenabbruch,
    testing::Values(Fehlerfall{"GrossNoNumber", {"--brutto", "abc"}, "--brutto: "},
                    Fehlerfall{"GrossEmpty", {"--brutto", ""}, "--brutto: "},
                    Fehlerfall{"GrossBeyondWholeEuros", {"--brutto", "32767,5"}, "--brutto: "},
                    // 1e307 is a number, but the allowance engine's measure of it overflows.
                    Fehlerfall{"GrossOverflowsTheAllowanceEngine",
                               {"--brutto", "1" + std::string(307, '0')},
                               "--brutto: Überlauf: Bemessungsbrutto (Rechnung abgebrochen)\n"},
                    Fehlerfall{"PrivateInsuranceWithoutPremium",
                               {"--krankenversicherung", "privat"},
                               "--kv-beitrag: private Krankenversicherung"},
                    Fehlerfall{"AllowanceBeyondWholeEuros",
                               {"--brutto", "2000", "--freibetrag", "40000"},
                               "--freibetrag: "},
                    Fehlerfall{"EarlierPaymentsBeyondWholeEuros",
                               {"--brutto", "2000", "--einmalzahlung", "1",
                                "--bisherige-einmalzahlungen", "-40000"},
                               "--bisherige-einmalzahlungen: "}),
    Zeilenname{});

// The option --tsv picks the output and sets no input, so the line shows the start values: name
// Beispiel, gross 0, class 3, health rate 15,5, and 35 both as regular hours and as hours left. A
// gross of 0 is calculated and ends with 0, unlike the empty gross in the table above, which stops
// with 1.
TEST(Aufruf, StartStateNeedsNoOption) {
    const Programmlauf lauf = aufrufen({"--tsv", "kug"});
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "Beispiel\t0\t3\t0\t0\t15,5\t0\t0\t0\t0\tnein\t35\t0\t35\t0\t0\t0\t0\t0\n");
}

TEST(Aufruf, HelpExplainsEveryOption) {
    const Programmlauf lauf = aufrufen({"--help"});
    ASSERT_EQ(lauf.rc, 0);
    EXPECT_EQ(lauf.fehler, "");
    // Goes through the program's own table of inputs, so an input added there must appear in the
    // help too. The space after the name keeps a longer option that begins alike from passing for
    // it.
    for (const auto& feld : brivano::eingabefelder()) {
        EXPECT_TRUE(enthaelt(lauf.aus, "--" + std::string(feld.name) + " ")) << feld.name;
    }
    // Options looked for beyond that table are listed by hand. The bare -- is searched with its
    // indent and line breaks, since two dashes alone occur in the other options as well.
    for (const char* option :
         {"--tsv kug|abgaben", "--kopf", "--dateien ORDNER", "--windows-1252", "--stapel DATEI",
          "--satztabelle", "--details", "--verlauf", "--help", "--version", "\n  --\n",
          "--tabelle DATEI.xlsx", "--blatt NAME", "--beispiele ORDNER",
          "\nIn einer Tabellenkalkulation öffnen:\n"}) {
        EXPECT_TRUE(enthaelt(lauf.aus, option)) << option;
    }
}

// "--" ends the options: the call means what it means without it, and a value that reads
// "--" is still the value of its option.
TEST(Aufruf, DoubleDashEndsTheOptions) {
    const std::vector<std::string> beispiel = {"--brutto", "3000",  "--stundenreduktion",
                                               "10",       "--tsv", "kug"};
    const Programmlauf ohne = aufrufen(beispiel);
    std::vector<std::string> mit = beispiel;
    // Nothing follows the --, so the result must not change; an argument after it is refused, as
    // the table of wrong calls shows.
    mit.emplace_back("--");
    const Programmlauf lauf = aufrufen(mit);
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, ohne.aus);
    // Two runs that fail alike would also compare equal, so the figure itself is checked: 3000 *
    // 25 / 35 is 2142,857, carried in the line as the whole euro 2143.
    EXPECT_TRUE(lauf.aus.starts_with("Beispiel\t2143\t")) << lauf.aus;

    // The first -- is taken as the value of --name, the last one ends the options. The name then
    // opens the line, followed by gross 0 and class 3 of the start state.
    const Programmlauf name = aufrufen({"--name", "--", "--tsv", "kug", "--"});
    ASSERT_EQ(name.rc, 0) << name.fehler;
    EXPECT_TRUE(name.aus.starts_with("--\t0\t3\t")) << name.aus;
}

} // namespace
