/*
 * Table-driven checks of how the command line fails: its exit code and its text on stderr. One
 * table arranges an unreadable input or an unwritable target in the test's own folder and expects
 * code 3 with a certain message; the other passes control characters, broken UTF-8 and overlong
 * values and checks how the message shows them. A separate test hands ausfuehren a stream whose
 * buffer throws. Table rows with a redirection or a command prefix run through starten, the others
 * through aufrufen, and both yield the rc and fehler that are checked.
 */
#include "Programmlauf.h"

#include "beispiel/Echo.h"
#include "tests/support/Zeilenname.h"
#include "textbasis/Windows1252.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <streambuf>

namespace {

bool enthaelt(const std::string& text, const std::string& teil) {
    return text.find(teil) != std::string::npos;
}

// As root a folder without permissions is still entered; the program then runs as nobody.
std::string ohneRootrechte() {
    // The trailing space separates the prefix from the program it is put before. For a user other
    // than root the result is empty, so a row with only this prefix runs through aufrufen instead
    // of starten.
    return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
}

// A row is built when the suite is registered, before the test has its folder, so it carries a
// function for the setup instead of finished paths.
struct Eafall {
    const char* name;
    // Arranges the case in the test's folder and returns the arguments.
    std::function<std::vector<std::string>(const Testordner&)> aufbau;
    std::string meldung;        // what stderr must say
    std::string umleitung = ""; // shell redirection: the real executable is started
    std::string vorsatz = "";   // a command before it: the real executable is started
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be shown as
// the raw bytes of the struct.
void PrintTo(const Eafall& f, std::ostream* os) {
    *os << f.name;
}

class Ausgang3 : public testing::TestWithParam<Eafall> {};

// Whatever cannot be read or written ends with exit code 3 and a message, never with an abort.
TEST_P(Ausgang3, InputAndOutputFailuresExitWithThree) {
    const Eafall& fall = GetParam();
    Testordner ordner;
    const std::vector<std::string> argumente = fall.aufbau(ordner);
    // One shell part is enough to need the executable: "> /dev/full" alone makes this true, two
    // empty strings leave it false.
    const bool echt = !fall.umleitung.empty() || !fall.vorsatz.empty();
    const Programmlauf lauf =
        echt ? starten(argumente, "", fall.umleitung, fall.vorsatz) : aufrufen(argumente);
    EXPECT_EQ(lauf.rc, 3) << lauf.fehler;
    EXPECT_EQ(lauf.fehler.substr(0, 17), "brivano-rechner: ");
    EXPECT_TRUE(enthaelt(lauf.fehler, fall.meldung)) << lauf.fehler;
    EXPECT_FALSE(enthaelt(lauf.fehler, "Hilfe: ")) << "not a usage error";
}

const std::vector<std::string> ein = {"--brutto", "2500"};

// The start of a real picture: a PNG's signature and its header chunk (1 x 1 pixel), as read
// where a list was meant.
const std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0"
                      "\x1F\x15\xC4\x89",
                      33);

std::vector<std::string> mit(std::vector<std::string> mehr) {
    mehr.insert(mehr.begin(), ein.begin(), ein.end());
    return mehr;
}

// /dev/full can be opened but answers each write with "no space left", so a plain redirection
// stands in for a full disk.
INSTANTIATE_TEST_SUITE_P(
    Rechner, Ausgang3,
    testing::Values(
        Eafall{"FullStdoutForTheResult", [](const Testordner&) { return ein; },
               "Standardausgabe: Schreiben fehlgeschlagen", "> /dev/full"},
        Eafall{"FullStdoutForTsv",
               [](const Testordner&) {
                   return mit({"--tsv", "kug"});
               },
               "Standardausgabe: Schreiben fehlgeschlagen", "> /dev/full"},
        Eafall{"FullStdoutForABatch",
               [](const Testordner& o) {
                   // The type is spelled out because a lambda without a declared return type
                   // cannot deduce one from a braced list.
                   return std::vector<std::string>{
                       "--stapel", o.schreiben("s.tsv", "brutto\n2000\n3000\n").string(), "--tsv",
                       "abgaben"};
               },
               "Standardausgabe: Schreiben fehlgeschlagen", "> /dev/full"},
        Eafall{"FullStdoutForTheHelp",
               [](const Testordner&) { return std::vector<std::string>{"--help"}; },
               "Standardausgabe: Schreiben fehlgeschlagen", "> /dev/full"},
        Eafall{"BatchMissing",
               [](const Testordner& o) {
                   return std::vector<std::string>{"--stapel", (o.pfad() / "fehlt.tsv").string(),
                                                   "--tsv", "kug"};
               },
               "fehlt.tsv: lässt sich nicht lesen (gibt es nicht)"},
        Eafall{"BatchIsAFolder",
               [](const Testordner& o) {
                   return std::vector<std::string>{"--stapel", o.pfad().string(), "--tsv", "kug"};
               },
               ": ist keine gewöhnliche Datei und keine Pipe"},
        Eafall{"BatchIsDevZero",
               [](const Testordner&) {
                   // This device never reaches an end of file, so a run that tried to read it
                   // whole would not finish; the expected refusal goes by the kind of file.
                   return std::vector<std::string>{"--stapel", "/dev/zero", "--tsv", "kug"};
               },
               "/dev/zero: ist keine gewöhnliche Datei und keine Pipe"},
        // Read as TAB lines, a picture's first bytes would be refused as an unknown column name.
        Eafall{"BatchIsAPicture",
               [](const Testordner& o) {
                   return std::vector<std::string>{
                       "--stapel", o.schreiben("bild.png", png).string(), "--tsv", "kug"};
               },
               "/bild.png: ist keine Tabelle: sie enthält Zeichen, die in keinem Text stehen (etwa "
               "ein Bild oder ein Programm)\n"},
        Eafall{
            "CellsOfAPicture",
            [](const Testordner& o) {
                return std::vector<std::string>{"--zellen", o.schreiben("bild.png", png).string()};
            },
            "/bild.png: ist keine Tabelle: sie enthält Zeichen, die in keinem Text stehen (etwa "
            "ein Bild oder ein Programm)\n"},
        Eafall{"StdinIsAFolder",
               [](const Testordner&) {
                   // The shell can open a folder for reading, and only the read then fails; hence
                   // a read error is expected here, while a folder named by --stapel is refused
                   // for its kind.
                   return std::vector<std::string>{"--stapel", "-", "--tsv", "kug"};
               },
               "Standardeingabe: Lesefehler (ist ein Ordner)", "0</tmp"},
        Eafall{"FolderBelowAFile",
               [](const Testordner& o) {
                   o.schreiben("datei", "x");
                   return mit({"--dateien", (o.pfad() / "datei" / "unter").string()});
               },
               "unter: der Ordner lässt sich nicht öffnen (ein Teil des Pfades ist kein Ordner)"},
        Eafall{"FolderNameTooLong",
               [](const Testordner& o) {
                   // 300 characters exceed the 255 bytes that common Linux file systems allow for
                   // one name. The expected text starts at "…" because the long path is shown cut.
                   return mit({"--dateien", (o.pfad() / std::string(300, 'a')).string()});
               },
               "…: der Ordner lässt sich nicht öffnen (Name zu lang)"},
        Eafall{"SymlinkLoopAsFolder",
               [](const Testordner& o) {
                   std::filesystem::create_symlink("b", o.pfad() / "a");
                   std::filesystem::create_symlink("a", o.pfad() / "b");
                   return mit({"--dateien", (o.pfad() / "a").string()});
               },
               "a: der Ordner lässt sich nicht öffnen (zu viele symbolische Verweise)"},
        Eafall{"FolderThatCannotBeEntered",
               [](const Testordner& o) {
                   // innen has to be made before zu loses its permissions. The test folder itself
                   // is opened to everyone so that a run under the other user ID gets as far as zu
                   // and fails there.
                   std::filesystem::create_directories(o.pfad() / "zu" / "innen");
                   std::filesystem::permissions(o.pfad(), std::filesystem::perms::all);
                   std::filesystem::permissions(o.pfad() / "zu", std::filesystem::perms::none);
                   return mit({"--dateien", (o.pfad() / "zu" / "innen").string()});
               },
               "innen: der Ordner lässt sich nicht öffnen (keine Berechtigung)", "",
               ohneRootrechte()},
        Eafall{"AbgabenIsAHardLinkToKug",
               [](const Testordner& o) {
                   const auto kug = o.schreiben("KUG.txt", "alt\n");
                   std::filesystem::create_hard_link(kug, o.pfad() / "ABGABEN.txt");
                   return mit({"--dateien", o.pfad().string()});
               },
               "ABGABEN.txt: KUG.txt und ABGABEN.txt sind dieselbe Datei; nichts davon "
               "geschrieben"},
        Eafall{"KugIsAFifo",
               [](const Testordner& o) {
                   ::mkfifo((o.pfad() / "KUG.txt").c_str(), 0644);
                   // Opening a FIFO for writing alone blocks until a reader comes, and none does
                   // here; a run that did so would hang instead of ending with 3.
                   return mit({"--dateien", o.pfad().string()});
               },
               "KUG.txt: ist keine gewöhnliche Datei"}),
    Zeilenname{});

// Standard output whose buffer fails with an exception of its own, which the stream hands on
// as it is.
class WerfenderPuffer : public std::streambuf {
protected:
    int_type overflow(int_type) override { throw std::logic_error("Puffer kaputt"); }
};

// A failure nobody foresaw is still one of the run, not of the call or of a calculation.
TEST(Rechner, UnexpectedExceptionExitsWithThreeAndIsNamed) {
    WerfenderPuffer puffer;
    std::ostream aus(&puffer);
    // Output operators catch what the buffer throws and set badbit; they rethrow it only when
    // badbit is in this mask. Without this line the logic_error would be lost and the message
    // could not name it.
    aus.exceptions(std::ios::badbit);
    std::istringstream keineEingabe;
    std::ostringstream fehler;
    const std::vector<std::string_view> argumente = {"--brutto", "2500"};
    EXPECT_EQ(brivano::befehlszeile::ausfuehren(argumente, keineEingabe, aus, fehler), 3);
    EXPECT_EQ(fehler.str(), "brivano-rechner: Puffer kaputt\n");
}

struct Echofall {
    const char* name;
    std::vector<std::string> argumente;
    std::string eingabe;
    std::string gezeigt; // how stderr shows the input
};

// Printing the name alone also keeps the rows' control characters and the 100,000-digit value out
// of the test report.
void PrintTo(const Echofall& f, std::ostream* os) {
    *os << f.name;
}

class Echo : public testing::TestWithParam<Echofall> {};

std::string wiederholt(int mal, const std::string& text) {
    std::string ganz;
    for (int i = 0; i < mal; ++i) {
        ganz += text;
    }
    return ganz;
}

// Input in a message: at most 60 characters, control characters and broken UTF-8 as \xNN, so
// that stderr never carries an escape sequence, a NUL or invalid UTF-8.
TEST_P(Echo, MessagesShowInputShortAndHarmless) {
    const Echofall& fall = GetParam();
    const Programmlauf lauf = aufrufen(fall.argumente, fall.eingabe);
    EXPECT_NE(lauf.rc, 0);
    EXPECT_TRUE(enthaelt(lauf.fehler, fall.gezeigt)) << lauf.fehler;
    EXPECT_TRUE(brivano::istUtf8(lauf.fehler));
    for (const char c : lauf.fehler) {
        // Where char is signed, the bytes of "…" or an umlaut are negative (0xE2 becomes -30) and
        // would count as control characters without the cast.
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << lauf.fehler;
    }
    for (const std::string& zeile : zeilenDer(lauf.fehler)) {
        // size() counts bytes, not characters: 60 C1 controls shown as \xC2\x85 take 8 bytes each,
        // 480 in all, before the rest of the message.
        EXPECT_LT(zeile.size(), brivano::meldungszeileHoechstens);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rechner, Echo,
    testing::Values(
        Echofall{"ControlCharactersInAValue",
                 {"--steuerklasse", "7\x1B]0;x\x07"},
                 "",
                 "--steuerklasse: \"7\\x1B]0;x\\x07\" ist nicht erlaubt"},
        Echofall{"InvalidUtf8AndC1Controls",
                 {"--kirchensteuer", "\xFF\xC2\x9B"},
                 "",
                 "\"\\xFF\\xC2\\x9B\""},
        Echofall{"SixtyOneC1ControlsCountAsCharacters",
                 {wiederholt(61, "\xC2\x85")},
                 "",
                 "\"" + wiederholt(60, "\\xC2\\x85") + "…\": unerwartetes Argument"},
        Echofall{"UnknownOptionWithEscape", {"--\x1B[2J"}, "", "--\\x1B[2J: unbekannte Option"},
        Echofall{"LongGross",
                 {"--brutto", std::string(100000, '9') + "x"},
                 "",
                 "--brutto: keine Zahl: " + std::string(60, '9') + "… (Rechnung abgebrochen)"},
        Echofall{"GrossWithAColonAndAnEscape",
                 {"--brutto", "1: 2\x1B[2J"},
                 "",
                 "--brutto: keine Zahl: 1: 2\\x1B[2J (Rechnung abgebrochen)"},
        Echofall{"ColumnNameInABatch",
                 {"--stapel", "-", "--tsv", "kug"},
                 "br\x1B[31mutto\n2000\n",
                 "unbekannter Spaltenname \"br\\x1B[31mutto\""},
        Echofall{"CellInABatch",
                 {"--stapel", "-", "--tsv", "kug"},
                 "steuerklasse\n" + std::string(500, 'x') + "\n",
                 "Zeile 2, Spalte steuerklasse: \"" + std::string(60, 'x') + "…\""}),
    Zeilenname{});

} // namespace
