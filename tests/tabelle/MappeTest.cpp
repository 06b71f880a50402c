#include "tabelle/Beispielmappe.h"
#include "tabelle/Paket.h"
#include "tabelle/Tabellenleser.h"
#include "tabelle/Zellzahl.h"
#include "tests/support/DeutscheZahlen.h"
#include "tests/support/Testordner.h"
#include "tests/support/Testzugriffe.h"
#include "tests/support/Tmpfs.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <charconv>
#include <csignal>
#include <cstdlib>

namespace {

using brivano::Beispieldatei;
using brivano::tabelle::Beispielmappe;
using brivano::tabelle::Mappe;
using brivano::tabelle::Mappenfehler;
using brivano::tabelle::Spaltenart;
using brivano::tabelle::Zeichensatz;
using Zellen = std::vector<std::string>;

// KUG.txt as the program writes it, header line first; a name that looks like a formula, one
// that opens a quote, one with leading zeros and one with an umlaut in Windows-1252.
const std::string kugZeilen =
    "Name\tBrutto\tSteuerklasse\tKinderfreibeträge\tKirchensteuer in %\tKrankenkassenbeitrag\t"
    "eingetragener Freibetrag\taktuelle Einmalzahlung\tbisherige Einmalzahlungen\t"
    "Lohnsteuertabelle\tSonderregel Pflegebeitrag Sachsen\tRegelarbeitszeit\t"
    "Reguläres Nettoeinkommen\treduzierte Arbeitszeit\treduziertes Bruttoeinkommen\t"
    "reduzierten Nettoeinkommen\tKurzarbeitsgeld (KUG)\tÜberweisungsbetrag\t"
    "Nettoverlust durch Kurzarbeit\r\n"
    "=1+1\t2143\t1\t0\t9\t15,5\t0\t0\t0\t0\tnein\t35\t1739,52\t25\t2142,85\t1354,2\t246,96\t"
    "1601,16\t138,36\r\n"
    "\"Chef\t2143\t1\t0,5\t9\t15,5\t0\t0\t0\t0\tnein\t35\t1739,52\t25\t2142,85\t1354,2\t246,96\t"
    "1601,16\t138,36\r\n"
    "007\t1800\t3\t0\t0\t15,5\t0\t0\t0\t0\tja\t40\t1400\t40\t1800\t1400\t0\t1400\t0\r\n"
    "J\xFCrgen\t12.3.\t1\t0\t0\t15,5\t0\t0\t0\t0\tnein\t35\t10,1\t25\t7,1\t5\t2,05\t7,05\t3,05\r\n";
// These lines end in a bare line feed, those of kugZeilen in carriage return and line feed, so
// both line ends pass through the writer. With a header and two rows, the sum row of this sheet is
// row 4.
const std::string abgabenZeilen =
    "Name\tBrutto\tNetto\tLohnsteuer\tSolidaritätszuschlag\tKirchensteuer\tRentenversicherung\t"
    "KV-Beitrag (incl. 0,9%) bzw. Eigenanteil an privatKV\tPflegeversicherung\t"
    "Arbeitslosenversicherung\n"
    "=1+1\t2143\t1354,2\t291,66\t16,04\t26,25\t213,23\t185,37\t26,25\t30\n"
    "\"Chef\t2143\t1354,2\t291,66\t16,04\t26,25\t213,23\t185,37\t26,25\t30\n";

// The default is the row limit of an xlsx sheet, so nothing is split unless a test asks for
// smaller sheets. Failures reach the caller as exceptions; nothing is caught here.
void mappeSchreiben(const std::string& ziel, std::size_t zeilenJeBlatt = 1048576) {
    Beispielmappe mappe(ziel, zeilenJeBlatt);
    // The character set has to be settled line by line: the header is UTF-8, while the row of
    // J\xFCrgen holds a lone Windows-1252 byte that is not valid UTF-8.
    mappe.zeilen(Beispieldatei::kug, kugZeilen, Zeichensatz::jeZeile);
    mappe.zeilen(Beispieldatei::abgaben, abgabenZeilen, Zeichensatz::jeZeile);
    mappe.abschliessen();
}

// One part of the workbook's package, as the tests' own look inside it.
std::string teilLesen(const std::string& pfad, std::string_view teil) {
    const std::string inhalt = ganzeDatei(pfad);
    const brivano::tabelle::Paket paket(inhalt);
    return paket.hat(teil) ? paket.ganz(teil) : std::string();
}

// The XML element of one cell of a sheet.
std::string zelle(const std::string& blatt, const std::string& adresse) {
    // The closing quote belongs to the search text: without it a search for A1 would also hit A10.
    const std::size_t anfang = blatt.find("<c r=\"" + adresse + "\"");
    if (anfang == std::string::npos) {
        return {};
    }
    const std::size_t ende = blatt.find("</c>", anfang);
    return blatt.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
}

// The text between the first `vor` and the next `nach`, or empty without a `vor`. For
// "<v>2143</v>" the start is 0 and the end 7, so 7 - 0 - 3 = 4 characters are taken. Without a
// `nach` the length becomes huge and substr cuts it to the rest of the text.
std::string zwischen(const std::string& text, const std::string& vor, const std::string& nach) {
    const std::size_t anfang = text.find(vor);
    if (anfang == std::string::npos) {
        return {};
    }
    const std::size_t ende = text.find(nach, anfang + vor.size());
    return text.substr(anfang + vor.size(), ende - anfang - vor.size());
}

// A number of the sheet ("583.3200000000001") as the German text of its value, as the example
// files show it.
std::string alsZahltext(const std::string& wert) {
    // Without this, a missing cell would be read as 0 and could not be told from a cell that holds
    // 0.
    if (wert.empty()) {
        return wert;
    }
    double zahl = 0;
    // from_chars expects a decimal point whatever the locale, which is how the sheet's XML stores
    // numbers.
    std::from_chars(wert.data(), wert.data() + wert.size(), zahl);
    return brivano::tabelle::zahlAlsText(zahl);
}

// The cells of one row as the sheet holds them: a string as its text, a number as its value,
// a formula as "=FORMEL=WERT". Columns A to S, empty where there is no cell.
Zellen zeile(const std::string& blatt, int nummer) {
    Zellen zellen;
    // Nineteen columns, the width of the KUG rows. One letter per address is enough up to Z.
    for (char spalte = 'A'; spalte <= 'S'; ++spalte) {
        const std::string element = zelle(blatt, std::string(1, spalte) + std::to_string(nummer));
        std::string wert;
        if (element.find("t=\"inlineStr\"") != std::string::npos) {
            wert = zwischen(element, "<t>", "</t>");
            // Only the quote is unescaped, six characters becoming one; other XML entities would
            // stay as the sheet writes them.
            for (std::size_t p = wert.find("&quot;"); p != std::string::npos;
                 p = wert.find("&quot;")) {
                wert.replace(p, 6, "\"");
            }
        } else if (element.find("<f>") != std::string::npos) {
            // The result after the second "=" separates a formula from a text that looks like one:
            // the name "=1+1" reads back as "=1+1", while a real formula would read "=1+1=2".
            wert = "=" + zwischen(element, "<f>", "</f>") + "=" +
                   alsZahltext(zwischen(element, "<v>", "</v>"));
        } else {
            wert = alsZahltext(zwischen(element, "<v>", "</v>"));
        }
        zellen.push_back(wert);
    }
    // Expected rows can thus end at their last filled cell, such as the ten columns of ABGABEN. A
    // row that is missing altogether gives an empty list, on which at() throws and fails the test.
    while (!zellen.empty() && zellen.back().empty()) {
        zellen.pop_back();
    }
    return zellen;
}

// The order of a directory listing is unspecified, so compare the result directly only where at
// most one name is expected.
std::vector<std::string> dateienIn(const std::filesystem::path& ordner) {
    std::vector<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner)) {
        namen.push_back(eintrag.path().filename().string());
    }
    return namen;
}

TEST(Mappe, ReadBackItHoldsTheFilesFiguresAndTextsAsText) {
    Testordner ordner;
    const std::string ziel = (ordner.pfad() / "beispiele.xlsx").string();
    mappeSchreiben(ziel);
    const std::string mappe = teilLesen(ziel, "xl/workbook.xml");
    EXPECT_NE(mappe.find("<sheet name=\"KUG\" sheetId=\"1\""), std::string::npos) << mappe;
    EXPECT_NE(mappe.find("<sheet name=\"ABGABEN\" sheetId=\"2\""), std::string::npos);
    const std::string kug = teilLesen(ziel, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(zeile(kug, 1).at(0), "Name");
    EXPECT_EQ(zeile(kug, 1).at(18), "Nettoverlust durch Kurzarbeit");
    EXPECT_EQ(zeile(kug, 2),
              (Zellen{"=1+1", "2143", "1", "0", "9", "15,5", "0", "0", "0", "0", "nein", "35",
                      "1739,52", "25", "2142,85", "1354,2", "246,96", "1601,16", "138,36"}));
    EXPECT_EQ(zeile(kug, 3).at(0), "\"Chef");
    EXPECT_EQ(zeile(kug, 3).at(3), "0,5");
    // As a number this cell would come back as "7"; the leading zeros prove that it was stored as
    // text.
    EXPECT_EQ(zeile(kug, 4).at(0), "007");
    // The single byte \xFC of the input must arrive as the UTF-8 form of the umlaut.
    EXPECT_EQ(zeile(kug, 5).at(0), "Jürgen");
    EXPECT_EQ(zeile(kug, 5).at(1), "12.3.");
    // The sum row: only under the money columns, with the sums of the cents as their values.
    EXPECT_EQ(zeile(kug, 6),
              (Zellen{"Summe", "", "", "", "", "", "", "", "", "", "", "", "=SUM(M2:M5)=4889,14",
                      "", "=SUM(O2:O5)=6092,8", "=SUM(P2:P5)=4113,4", "=SUM(Q2:Q5)=495,97",
                      "=SUM(R2:R5)=4609,37", "=SUM(S2:S5)=279,77"}));
    const std::string abgaben = teilLesen(ziel, "xl/worksheets/sheet2.xml");
    EXPECT_EQ(zeile(abgaben, 3).at(0), "\"Chef");
    EXPECT_EQ(zeile(abgaben, 4),
              (Zellen{"Summe", "=SUM(B2:B3)=4286", "=SUM(C2:C3)=2708,4", "=SUM(D2:D3)=583,32",
                      "=SUM(E2:E3)=32,08", "=SUM(F2:F3)=52,5", "=SUM(G2:G3)=426,46",
                      "=SUM(H2:H3)=370,74", "=SUM(I2:I3)=52,5", "=SUM(J2:J3)=60"}));
}

// The texts of a row's cells.
Zellen texte(const brivano::tabelle::Tabellenzeile& zeile) {
    Zellen t;
    for (const brivano::tabelle::Zelle& zelle : zeile.zellen) {
        t.push_back(zelle.text);
    }
    return t;
}

// Written in constant memory every text is an inline string; the program's own reader (as
// `--stapel` and the workforce window use it) gives the texts back as they were, umlauts too.
TEST(Mappe, ReadThroughTheReaderItGivesTheSameTexts) {
    Testordner ordner;
    const std::string ziel = (ordner.pfad() / "beispiele.xlsx").string();
    mappeSchreiben(ziel);
    std::vector<Zellen> kug;
    brivano::tabelle::zeilenLesen(
        ganzeDatei(ziel), "KUG",
        [&](brivano::tabelle::Tabellenzeile&& z) { kug.push_back(texte(z)); });
    ASSERT_EQ(kug.size(), 6u);
    EXPECT_EQ(kug[0].size(), 19u);
    EXPECT_EQ(kug[0][3], "Kinderfreibeträge");
    EXPECT_EQ(kug[0][12], "Reguläres Nettoeinkommen");
    EXPECT_EQ(kug[0][17], "Überweisungsbetrag");
    EXPECT_EQ(kug[1],
              (Zellen{"=1+1", "2143", "1", "0", "9", "15,5", "0", "0", "0", "0", "nein", "35",
                      "1739,52", "25", "2142,85", "1354,2", "246,96", "1601,16", "138,36"}));
    EXPECT_EQ(kug[2][0], "\"Chef");
    EXPECT_EQ(kug[3][0], "007");
    EXPECT_EQ(kug[4], (Zellen{"Jürgen", "12.3.", "1", "0", "0", "15,5", "0", "0", "0", "0", "nein",
                              "35", "10,1", "25", "7,1", "5", "2,05", "7,05", "3,05"}));
    EXPECT_EQ(kug[5][0], "Summe");
    EXPECT_EQ(kug[5][16], "495,97");
    std::vector<Zellen> abgaben;
    brivano::tabelle::zeilenLesen(
        ganzeDatei(ziel), "ABGABEN",
        [&](brivano::tabelle::Tabellenzeile&& z) { abgaben.push_back(texte(z)); });
    ASSERT_EQ(abgaben.size(), 4u);
    EXPECT_EQ(abgaben[0][4], "Solidaritätszuschlag");
    EXPECT_EQ(abgaben[2][0], "\"Chef");
}

TEST(Mappe, NumbersAreNumericCellsTextsNeverFormulas) {
    Testordner ordner;
    const std::string ziel = (ordner.pfad() / "beispiele.xlsx").string();
    mappeSchreiben(ziel);
    const std::string blatt = teilLesen(ziel, "xl/worksheets/sheet1.xml");
    // On an empty text the checks below that something is absent would pass without proving
    // anything.
    ASSERT_FALSE(blatt.empty());
    // A name is a string cell whatever it looks like, and no formula.
    for (const char* adresse : {"A2", "A3", "A4", "B5"}) {
        EXPECT_NE(zelle(blatt, adresse).find("t=\"inlineStr\""), std::string::npos) << adresse;
    }
    EXPECT_EQ(blatt.find("<f>1+1"), std::string::npos);
    // Figures are numbers: no type, the value as the file shows it.
    EXPECT_EQ(zelle(blatt, "B2").find("t="), std::string::npos);
    // This also shows that B2 exists; the check for a missing type would hold for an absent cell
    // too.
    EXPECT_NE(zelle(blatt, "B2").find("<v>2143</v>"), std::string::npos);
    EXPECT_NE(zelle(blatt, "Q2").find("<v>246.96</v>"), std::string::npos);
    EXPECT_NE(zelle(blatt, "D3").find("<v>0.5</v>"), std::string::npos);
    EXPECT_NE(zelle(blatt, "Q6").find("<f>SUM(Q2:Q5)</f>"), std::string::npos);
    EXPECT_NE(zelle(blatt, "S6").find("<f>SUM(S2:S5)</f>"), std::string::npos);
    EXPECT_EQ(zelle(blatt, "B6"), ""); // no sum of an input column
    // Header frozen, filter over the rows.
    EXPECT_NE(blatt.find("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                         "state=\"frozen\"/>"),
              std::string::npos);
    // The filter ends at row 5, so the sum in row 6 stays out of filtering and sorting.
    EXPECT_NE(blatt.find("<autoFilter ref=\"A1:S5\"/>"), std::string::npos);
    EXPECT_NE(blatt.find("<cols>"), std::string::npos);
}

TEST(Mappe, RowsBeyondASheetContinueOnTheNext) {
    Testordner ordner;
    const std::string ziel = (ordner.pfad() / "gross.xlsx").string();
    // Sheets of four rows: the header, two examples and the sum row.
    mappeSchreiben(ziel, 4);
    const std::string mappe = teilLesen(ziel, "xl/workbook.xml");
    // The continuation takes id 3 because ABGABEN already holds 2, hence sheet3.xml below.
    EXPECT_NE(mappe.find("<sheet name=\"KUG (2)\" sheetId=\"3\""), std::string::npos) << mappe;
    // The header, two rows and the sum row of ABGABEN fill the four rows exactly, which must not
    // open another sheet.
    EXPECT_EQ(mappe.find("ABGABEN (2)"), std::string::npos);
    const std::string erstes = teilLesen(ziel, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(zeile(erstes, 3).at(0), "\"Chef");
    // Each sheet sums its own rows only: 246,96 + 246,96 here, and 0 + 2,05 on the continuation.
    EXPECT_EQ(zeile(erstes, 4).at(16), "=SUM(Q2:Q3)=493,92");
    const std::string zweites = teilLesen(ziel, "xl/worksheets/sheet3.xml");
    EXPECT_EQ(zeile(zweites, 1).at(0), "Name");
    EXPECT_EQ(zeile(zweites, 2).at(0), "007");
    EXPECT_EQ(zeile(zweites, 3).at(0), "Jürgen");
    EXPECT_EQ(zeile(zweites, 4).at(16), "=SUM(Q2:Q3)=2,05");
}

// A disk that fills while the workbook is written, as a limit on the file size makes it.
class VolleFestplatte {
public:
    // Ignoring SIGXFSZ makes a write beyond the limit fail with an error; by default the signal
    // would end the test process. The limit holds for every file the process writes, so keep the
    // object's scope narrow.
    explicit VolleFestplatte(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &vorher_);
        std::signal(SIGXFSZ, SIG_IGN);
        // Starting from the saved limits keeps the hard limit, since an unprivileged process could
        // not raise that again afterwards.
        rlimit grenze = vorher_;
        grenze.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &grenze);
    }
    // The limit goes back first, so that no write can meet it once the signal is deadly again.
    ~VolleFestplatte() {
        setrlimit(RLIMIT_FSIZE, &vorher_);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit vorher_{};
};

TEST(Mappe, AFullDiskLeavesNoFile) {
    Testordner ordner;
    const std::string ziel = (ordner.pfad() / "voll.xlsx").string();
    {
        const VolleFestplatte voll(3000);
        testing::internal::CaptureStderr();
        try {
            mappeSchreiben(ziel);
            ADD_FAILURE() << "written on a full disk";
        } catch (const Mappenfehler& f) {
            EXPECT_STREQ(f.what(),
                         "Schreiben fehlgeschlagen (die Mappe lässt sich nicht packen: Datei zu "
                         "groß)");
        }
        // The library's own lines ("[ERROR][…]") are English.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    EXPECT_EQ(dateienIn(ordner.pfad()), std::vector<std::string>{});
    // An old workbook of the name stays as it was.
    ordner.schreiben("voll.xlsx", "alt");
    {
        const VolleFestplatte voll(3000);
        EXPECT_THROW(mappeSchreiben(ziel), Mappenfehler);
    }
    EXPECT_EQ(dateienIn(ordner.pfad()), std::vector<std::string>{"voll.xlsx"});
    EXPECT_EQ(ganzeDatei(ziel), "alt");
}

// One row of one sheet, for the tests of the file a workbook goes into.
void kleineMappe(const std::string& ziel,
                 brivano::Dateizugriffe& zugriffe = brivano::systemzugriffe()) {
    Mappe mappe(ziel, {{"KUG", {{"Name", Spaltenart::text}, {"KUG", Spaltenart::betrag}}}},
                brivano::tabelle::zeilenEinesBlatts, zugriffe);
    const std::string_view felder[] = {"Anna", "246,96"};
    mappe.zeile(0, felder);
    mappe.abschliessen();
}

mode_t modus(const std::filesystem::path& pfad) {
    struct stat info {};
    ::stat(pfad.c_str(), &info);
    return info.st_mode & 07777;
}

bool istMappe(const std::filesystem::path& pfad) {
    return ganzeDatei(pfad).starts_with("PK\x03\x04");
}

// Payroll data stays as private as the user made it: an existing workbook's mode is the new
// one's, a new one gets what the umask leaves.
TEST(Mappe, AnExistingTargetKeepsItsModeAndANewOneGetsTheUmasks) {
    Testordner ordner;
    const auto ziel = ordner.pfad() / "liste.xlsx";
    for (const mode_t vorher : {0600u, 0640u, 0664u}) {
        ordner.schreiben("liste.xlsx", "alt");
        ::chmod(ziel.c_str(), vorher);
        kleineMappe(ziel.string());
        EXPECT_TRUE(istMappe(ziel));
        EXPECT_EQ(modus(ziel), vorher) << std::oct << vorher;
    }
    // The group too, where this user may give it (root may give any).
    const gid_t gruppe = ::getegid() + 1;
    if (::chown(ziel.c_str(), static_cast<uid_t>(-1), gruppe) == 0) {
        kleineMappe(ziel.string());
        struct stat info {};
        ::stat(ziel.c_str(), &info);
        EXPECT_EQ(info.st_gid, gruppe);
        EXPECT_EQ(modus(ziel), 0664u);
    }
    const mode_t maske = ::umask(027);
    kleineMappe((ordner.pfad() / "neu.xlsx").string());
    ::umask(maske);
    EXPECT_EQ(modus(ordner.pfad() / "neu.xlsx"), 0640u);
}

TEST(Mappe, AReadOnlyTargetIsRefusedAndStaysAsItWas) {
    Testordner ordner;
    const auto ziel = ordner.schreiben("liste.xlsx", "alt");
    ::chmod(ziel.c_str(), 0444);
    try {
        kleineMappe(ziel.string());
        FAIL() << "a read-only workbook replaced";
    } catch (const Mappenfehler& f) {
        EXPECT_EQ(f.datei(), ziel.string());
        EXPECT_STREQ(f.what(), "ist schreibgeschützt");
    }
    EXPECT_EQ(ganzeDatei(ziel), "alt");
    EXPECT_EQ(dateienIn(ordner.pfad()), std::vector<std::string>{"liste.xlsx"});
}

// A workbook kept elsewhere and linked into a folder stays where it is kept, and the link stays
// a link; a link to a file not yet there makes it.
TEST(Mappe, ASymlinkIsWrittenThroughToTheFileItLeadsTo) {
    Testordner ordner;
    std::filesystem::create_directory(ordner.pfad() / "ablage");
    const auto echt = ordner.schreiben("ablage/liste.xlsx", "alt");
    ::chmod(echt.c_str(), 0640);
    const auto verweis = ordner.pfad() / "liste.xlsx";
    std::filesystem::create_symlink("ablage/liste.xlsx", verweis);
    kleineMappe(verweis.string());
    ASSERT_TRUE(std::filesystem::is_symlink(verweis));
    EXPECT_EQ(std::filesystem::read_symlink(verweis), "ablage/liste.xlsx");
    EXPECT_TRUE(istMappe(echt));
    EXPECT_EQ(modus(echt), 0640u);

    const auto neu = ordner.pfad() / "neu.xlsx";
    std::filesystem::create_symlink(ordner.pfad() / "ablage" / "neu.xlsx", neu);
    kleineMappe(neu.string());
    EXPECT_TRUE(std::filesystem::is_symlink(neu));
    EXPECT_TRUE(istMappe(ordner.pfad() / "ablage" / "neu.xlsx"));
    EXPECT_EQ(dateienIn(ordner.pfad() / "ablage").size(), 2u);
}

// The temporary file needs no room in the name: 250 characters of a name the file system takes.
TEST(Mappe, ANameThatFitsTheFileSystemIsWritten) {
    Testordner ordner;
    const std::string name = std::string(245, 'n') + ".xlsx";
    kleineMappe((ordner.pfad() / name).string());
    EXPECT_EQ(dateienIn(ordner.pfad()), std::vector<std::string>{name});
    EXPECT_TRUE(istMappe(ordner.pfad() / name));
    // One that does not fit is refused before anything is written.
    try {
        kleineMappe((ordner.pfad() / (std::string(251, 'n') + ".xlsx")).string());
        FAIL() << "a name longer than the file system takes";
    } catch (const Mappenfehler& f) {
        EXPECT_STREQ(f.what(), "lässt sich nicht anlegen (Name zu lang)");
    }
    EXPECT_EQ(dateienIn(ordner.pfad()).size(), 1u);
}

TEST(Mappe, AKilledRunLeavesNoVisibleFile) {
    Testordner ordner;
    const auto ziel = ordner.pfad() / "gross.xlsx";
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        Beispielmappe mappe(ziel.string());
        for (std::size_t i = 0;; ++i) {
            mappe.zeilen(Beispieldatei::kug, kugZeilen, Zeichensatz::jeZeile);
            if (i == 1000 && ::write(rohr[1], "x", 1) != 1) { // well into the workbook
                ::_exit(1);
            }
        }
    }
    ::close(rohr[1]);
    char zeichen = 0;
    ASSERT_EQ(::read(rohr[0], &zeichen, 1), 1);
    ::close(rohr[0]);
    ::kill(kind, SIGKILL);
    ::waitpid(kind, nullptr, 0);
    for (const std::string& name : dateienIn(ordner.pfad())) {
        EXPECT_TRUE(name.starts_with(".")) << name;
    }
    kleineMappe(ziel.string());
    EXPECT_EQ(dateienIn(ordner.pfad()), std::vector<std::string>{"gross.xlsx"});
}

// Where a file system takes no unnamed file, a workbook is written under a hidden name; what a
// killed run left so, the next workbook of the target removes, unless a writer still holds it.
TEST(Mappe, WhatAKilledRunLeftUnderAHiddenNameTheNextRunRemoves) {
    Testordner ordner;
    ordner.schreiben(".liste.xlsx.brivano-Abc123XY", "verlassen");
    const auto gehalten = ordner.schreiben(".liste.xlsx.brivano-Zz99zz99", "in Arbeit");
    ordner.schreiben(".liste.xlsx.brivano-kurz", "nicht von brivano");
    ordner.schreiben(".andere.xlsx.brivano-Abc123XY", "eines anderen Ziels");
    const int fd = ::open(gehalten.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    kleineMappe((ordner.pfad() / "liste.xlsx").string());
    ::close(fd);
    std::vector<std::string> namen = dateienIn(ordner.pfad());
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (std::vector<std::string>{".andere.xlsx.brivano-Abc123XY",
                                               ".liste.xlsx.brivano-Zz99zz99",
                                               ".liste.xlsx.brivano-kurz", "liste.xlsx"}));
}

// A crash right after the rename must find the whole workbook under the name.
TEST(Mappe, TheWorkbookIsOnDiskBeforeItTakesItsName) {
    Testordner ordner;
    const auto ziel = ordner.pfad() / "liste.xlsx";
    Testzugriffe zugriffe;
    kleineMappe(ziel.string(), zugriffe);
    EXPECT_EQ(zugriffe.mappenaufrufe, (std::vector<std::string>{"fsync", "rename"}));
    EXPECT_TRUE(istMappe(ziel));

    ordner.schreiben("liste.xlsx", "alt");
    Testzugriffe scheitert;
    scheitert.mappeSynchronisierenScheitert = true;
    try {
        kleineMappe(ziel.string(), scheitert);
        FAIL() << "a workbook that did not reach the disk took the name";
    } catch (const Mappenfehler& f) {
        EXPECT_STREQ(f.what(), "Schreiben fehlgeschlagen (Ein-/Ausgabefehler des Geräts)");
    }
    EXPECT_EQ(scheitert.mappenaufrufe, std::vector<std::string>{"fsync"});
    EXPECT_EQ(ganzeDatei(ziel), "alt");
    EXPECT_EQ(dateienIn(ordner.pfad()), std::vector<std::string>{"liste.xlsx"});
}

// The window's toolkit sets the process's number locale from the desktop's; the file format
// knows only the decimal point.
TEST(Mappe, UnderAGermanLocaleNumbersStayNumbers) {
    const DeutscheZahlen deutsch;
    if (!deutsch.aktiv()) {
        GTEST_SKIP() << "no German locale (de_DE.UTF-8) and none to compile; apt install locales";
    }
    Testordner ordner;
    const std::string ziel = (ordner.pfad() / "beispiele.xlsx").string();
    mappeSchreiben(ziel);
    const std::string blatt = teilLesen(ziel, "xl/worksheets/sheet1.xml");
    EXPECT_NE(zelle(blatt, "Q2").find("<v>246.96</v>"), std::string::npos) << zelle(blatt, "Q2");
    EXPECT_NE(zelle(blatt, "D3").find("<v>0.5</v>"), std::string::npos) << zelle(blatt, "D3");
    EXPECT_NE(zelle(blatt, "Q6").find("<v>495.97</v>"), std::string::npos) << zelle(blatt, "Q6");
    EXPECT_EQ(blatt.find(",5</v>"), std::string::npos);
    const std::string breiten = zwischen(blatt, "<cols>", "</cols>");
    EXPECT_NE(breiten.find("width=\""), std::string::npos);
    EXPECT_EQ(breiten.find(','), std::string::npos) << breiten;
}

// In a child with a full tmpfs over `ordner` and its standard error into `fehler`: 0 when the
// workbook was refused with the German message and left no file, 77 when no tmpfs can be
// mounted, else the check that failed.
int aufVollemTmpfs(const std::filesystem::path& ordner, const std::filesystem::path& fehler) {
    if (!tmpfsEinhaengen(ordner, "size=64k")) {
        return 77;
    }
    {
        std::ofstream fuellung(ordner / "fuellung", std::ios::binary);
        const std::string block(4096, 'f');
        while (fuellung.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            fuellung.flush();
        }
    }
    const int fd = ::open(fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDERR_FILENO);
    try {
        mappeSchreiben((ordner / "voll.xlsx").string());
        return 1;
    } catch (const Mappenfehler& f) {
        if (std::string(f.what()) != "Schreiben fehlgeschlagen (die Mappe lässt sich nicht "
                                     "packen: kein Platz mehr auf dem Datenträger)") {
            std::fprintf(stderr, "%s\n", f.what());
            return 2;
        }
    }
    return dateienIn(ordner) == std::vector<std::string>{"fuellung"} ? 0 : 3;
}

TEST(Mappe, ARealFullDiskIsReportedInGermanOnly) {
    Testordner ordner;
    Testordner protokoll;
    const auto fehler = protokoll.pfad() / "stderr";
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::_exit(aufVollemTmpfs(ordner.pfad(), fehler));
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no tmpfs can be mounted here; a limit on the file size covers the case";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written, 2: another message, 3: a file left";
    EXPECT_EQ(ganzeDatei(fehler), "");
}

TEST(Mappe, NoFolderNoFile) {
    try {
        mappeSchreiben("/nonexistent-brivano/x.xlsx");
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // and fails the test as well.
        FAIL() << "written into a missing folder";
    } catch (const Mappenfehler& f) {
        // The path travels apart from the reason: what() holds only the latter.
        EXPECT_EQ(f.datei(), "/nonexistent-brivano/x.xlsx");
        EXPECT_STREQ(f.what(), "lässt sich nicht anlegen (gibt es nicht)");
    }
}

// LibreOffice, where it is installed, shows the same figures: its own reading, converted back to
// text without a window.
TEST(Mappe, LibreOfficeReadsTheSameFigures) {
    if (std::system("command -v soffice > /dev/null 2>&1") != 0) {
        GTEST_SKIP()
            << "LibreOffice (soffice) is not installed; apt install libreoffice-calc-nogui";
    }
    Testordner ordner;
    const std::string ziel = (ordner.pfad() / "beispiele.xlsx").string();
    mappeSchreiben(ziel);
    // Changing into the folder makes the converted file land there, and the HOME of its own keeps
    // LibreOffice's profile away from the user's.
    const std::string befehl = "cd '" + ordner.pfad().string() + "' && HOME='" +
                               ordner.pfad().string() +
                               "' soffice --headless --convert-to "
                               "'csv:Text - txt - csv (StarCalc):59,34,76,1,,1031' beispiele.xlsx "
                               "> /dev/null 2>&1";
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    // The money columns show their two decimals (1354.20), other numbers only the digits they have
    // (15.5), and 12.3. and 007 stay texts. The name with an opening quote appears quoted, its own
    // quote doubled, as CSV requires.
    EXPECT_EQ(ganzeDatei(ordner.pfad() / "beispiele.csv"),
              "Name;Brutto;Steuerklasse;Kinderfreibeträge;Kirchensteuer in %;Krankenkassenbeitrag;"
              "eingetragener Freibetrag;aktuelle Einmalzahlung;bisherige Einmalzahlungen;"
              "Lohnsteuertabelle;Sonderregel Pflegebeitrag Sachsen;Regelarbeitszeit;"
              "Reguläres Nettoeinkommen;reduzierte Arbeitszeit;reduziertes Bruttoeinkommen;"
              "reduzierten Nettoeinkommen;Kurzarbeitsgeld (KUG);Überweisungsbetrag;"
              "Nettoverlust durch Kurzarbeit\n"
              "=1+1;2143;1;0;9;15.5;0;0;0;0;nein;35;1739.52;25;2142.85;1354.20;246.96;1601.16;"
              "138.36\n"
              "\"\"\"Chef\";2143;1;0.5;9;15.5;0;0;0;0;nein;35;1739.52;25;2142.85;1354.20;246.96;"
              "1601.16;138.36\n"
              "007;1800;3;0;0;15.5;0;0;0;0;ja;40;1400.00;40;1800.00;1400.00;0.00;1400.00;0.00\n"
              "Jürgen;12.3.;1;0;0;15.5;0;0;0;0;nein;35;10.10;25;7.10;5.00;2.05;7.05;3.05\n"
              "Summe;;;;;;;;;;;;4889.14;;6092.80;4113.40;495.97;4609.37;279.77\n");
}

} // namespace
