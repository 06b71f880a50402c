#include "Programmlauf.h"

#include "export/Dateipaar.h"
#include "tests/support/Testzugriffe.h"
#include "tests/support/Tmpfs.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> crlfZeilen(const std::string& text) {
    std::vector<std::string> zeilen;
    std::size_t anfang = 0;
    while (anfang < text.size()) {
        const std::size_t ende = text.find("\r\n", anfang);
        if (ende == std::string::npos) {
            zeilen.push_back(text.substr(anfang) + "(ohne Zeilenende)");
            break;
        }
        zeilen.push_back(text.substr(anfang, ende - anfang));
        anfang = ende + 2;
    }
    return zeilen;
}

std::string stapel(const std::string& kennung, int zeilen) {
    std::string text = "name\tbrutto\tstundenreduktion\n";
    for (int n = 0; n < zeilen; ++n) {
        text += kennung + "-" + std::to_string(n) + "\t" + std::to_string(1000 + (n * 37) % 4000) +
                "," + std::to_string(n % 100) + "\t" + std::to_string(n % 20) + "\n";
    }
    return text;
}

// Both files of the folder: one header line at the top, then rows whose n-th line in KUG.txt
// and in ABGABEN.txt describe the same example (the name) and are whole (19 and 10 fields).
// Returns the names of the rows.
std::vector<std::string> gepaarteZeilen(const fs::path& ordner) {
    const auto kug = crlfZeilen(ganzeDatei(ordner / "KUG.txt"));
    const auto abgaben = crlfZeilen(ganzeDatei(ordner / "ABGABEN.txt"));
    std::vector<std::string> namen;
    EXPECT_EQ(kug.size(), abgaben.size());
    if (kug.empty() || kug.size() != abgaben.size()) {
        return namen;
    }
    EXPECT_EQ(kug[0].substr(0, 13), "Name\tBrutto\tS");
    EXPECT_EQ(abgaben[0].substr(0, 13), "Name\tBrutto\tN");
    for (std::size_t i = 1; i < kug.size(); ++i) {
        const auto k = felderDer(kug[i]);
        const auto a = felderDer(abgaben[i]);
        if (k.size() != 19 || a.size() != 10 || k[0] != a[0]) {
            ADD_FAILURE() << "row " << i << ": " << kug[i] << " / " << abgaben[i];
            break;
        }
        namen.push_back(k[0]);
    }
    return namen;
}

// Eight batches into one empty folder at once: one header line per file, every row, and row n of
// both files from the same example.
TEST(Dateien, EightParallelBatchesWriteOneHeaderAndPairedRows) {
    constexpr int prozesse = 8;
    constexpr int beispiele = 10000;
    Testordner ordner;
    const fs::path ziel = ordner.pfad() / "ziel";
    fs::create_directory(ziel);
    std::string skript;
    for (int p = 0; p < prozesse; ++p) {
        const std::string nummer = std::to_string(p);
        const auto datei = ordner.schreiben("stapel" + nummer, stapel("P" + nummer, beispiele));
        skript += "(" + imShell(BRIVANO_RECHNER) + " --stapel " + imShell(datei.string()) +
                  " --dateien " + imShell(ziel.string()) + " --windows-1252; echo $? >" +
                  imShell((ordner.pfad() / ("rc" + nummer)).string()) + ") & ";
    }
    skript += "wait";
    ASSERT_EQ(std::system(skript.c_str()), 0);
    for (int p = 0; p < prozesse; ++p) {
        EXPECT_EQ(ganzeDatei(ordner.pfad() / ("rc" + std::to_string(p))), "0\n") << p;
    }

    const std::vector<std::string> namen = gepaarteZeilen(ziel);
    ASSERT_EQ(namen.size(), static_cast<std::size_t>(prozesse * beispiele));
    // Each batch's rows in its own order.
    std::vector<int> naechste(prozesse, 0);
    for (const std::string& name : namen) {
        const auto p = static_cast<std::size_t>(name[1] - '0');
        ASSERT_EQ(name, "P" + std::to_string(p) + "-" + std::to_string(naechste[p]));
        ++naechste[p];
    }
    EXPECT_FALSE(fs::exists(ziel / ".brivano-anhang"));
}

// The same pair reached through links from two folders (symlinks to a third, or hard links):
// three batches into A, B and A share the locks of the real files, so the rows stay whole and
// paired.
class DateienVerweise : public testing::TestWithParam<bool> {};

TEST_P(DateienVerweise, BatchesThroughLinksFromTwoFoldersShareOneLock) {
    const bool hart = GetParam();
    constexpr int beispiele = 30000;
    Testordner ordner;
    const fs::path echt = ordner.pfad() / "gemeinsam";
    fs::create_directory(echt);
    ASSERT_EQ(starten({"--name", "P0-0", "--dateien", echt.string(), "--windows-1252"}).rc, 0);
    for (const char* name : {"A", "B"}) {
        fs::create_directory(ordner.pfad() / name);
        for (const char* datei : {"KUG.txt", "ABGABEN.txt"}) {
            if (hart) {
                fs::create_hard_link(echt / datei, ordner.pfad() / name / datei);
            } else {
                fs::create_symlink(echt / datei, ordner.pfad() / name / datei);
            }
        }
    }
    std::string skript;
    const char* ziele[] = {"A", "B", "A"};
    for (int p = 1; p <= 3; ++p) {
        const std::string nummer = std::to_string(p);
        const auto datei = ordner.schreiben("stapel" + nummer, stapel("P" + nummer, beispiele));
        skript += "(" + imShell(BRIVANO_RECHNER) + " --stapel " + imShell(datei.string()) +
                  " --dateien " + imShell((ordner.pfad() / ziele[p - 1]).string()) +
                  " --windows-1252; echo $? >" +
                  imShell((ordner.pfad() / ("rc" + nummer)).string()) + ") & ";
    }
    skript += "wait";
    ASSERT_EQ(std::system(skript.c_str()), 0);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(ganzeDatei(ordner.pfad() / ("rc" + std::to_string(p))), "0\n") << p;
    }
    const std::string kug = ganzeDatei(echt / "KUG.txt");
    EXPECT_EQ(kug.find("\r\n\r\n"), std::string::npos) << "an empty line";
    const std::vector<std::string> namen = gepaarteZeilen(echt);
    ASSERT_EQ(namen.size(), static_cast<std::size_t>(3 * beispiele + 1));
    std::vector<int> naechste(4, 0);
    naechste[0] = 0;
    for (const std::string& name : namen) {
        const auto p = static_cast<std::size_t>(name[1] - '0');
        ASSERT_EQ(name, "P" + std::to_string(p) + "-" + std::to_string(naechste[p]));
        ++naechste[p];
    }
}

INSTANTIATE_TEST_SUITE_P(Dateien, DateienVerweise, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "HardLinks" : "Symlinks");
                         });

// In a child with a mount namespace of its own: a batch of 100,000 lines into a 2 MB tmpfs. The
// message names the lines that stand in both files, and after the disk grows --ab-zeile goes on
// from there, so that every line stands once. 0 when all held, 77 when no tmpfs can be
// mounted, else the check that failed.
int stapelAufVollemTmpfs(const fs::path& ordner) {
    const fs::path ziel = ordner / "ziel";
    fs::create_directory(ziel);
    if (!tmpfsEinhaengen(ziel, "size=2m")) {
        return 77;
    }
    constexpr int beispiele = 100000;
    const std::string eingabe = stapel("S", beispiele);
    const std::vector<std::string> argumente = {"--stapel", "-", "--dateien", ziel.string(),
                                                "--windows-1252"};
    std::vector<std::string> mitStandardausgabe = argumente;
    mitStandardausgabe.insert(mitStandardausgabe.end(), {"--tsv", "kug"});
    const Programmlauf voll = aufrufen(mitStandardausgabe, eingabe);
    const std::string vorne = "; Zeilen 2 bis ";
    const std::size_t stelle = voll.fehler.find(vorne);
    if (voll.rc != 3 || stelle == std::string::npos ||
        voll.fehler.find("Schreiben fehlgeschlagen (kein Platz mehr auf dem Datenträger)") ==
            std::string::npos ||
        voll.fehler.find("nichts davon geschrieben") != std::string::npos) {
        return 1;
    }
    const std::size_t bis = std::stoul(voll.fehler.substr(stelle + vorne.size()));
    if (voll.fehler.find(std::to_string(bis) + " stehen in beiden Dateien; ab Zeile " +
                         std::to_string(bis + 1) + " nichts") == std::string::npos ||
        crlfZeilen(ganzeDatei(ziel / "KUG.txt")).size() != bis ||
        crlfZeilen(ganzeDatei(ziel / "ABGABEN.txt")).size() != bis) {
        return 2; // the header and lines 2 to `bis`, in both files
    }
    if (zeilenDer(voll.aus).size() != bis - 1) {
        return 6; // standard output shows what stands in the files, nothing more
    }
    if (::mount(nullptr, ziel.c_str(), nullptr, MS_REMOUNT, "size=64m") != 0) {
        return 77;
    }
    std::vector<std::string> weiter = argumente;
    weiter.insert(weiter.end(), {"--ab-zeile", std::to_string(bis + 1)});
    if (aufrufen(weiter, eingabe).rc != 0) {
        return 3;
    }
    const auto kug = crlfZeilen(ganzeDatei(ziel / "KUG.txt"));
    const auto abgaben = crlfZeilen(ganzeDatei(ziel / "ABGABEN.txt"));
    if (kug.size() != beispiele + 1 || abgaben.size() != beispiele + 1) {
        return 4;
    }
    for (std::size_t i = 1; i < kug.size(); ++i) {
        const std::string name = "S-" + std::to_string(i - 1) + "\t";
        if (!kug[i].starts_with(name) || !abgaben[i].starts_with(name)) {
            return 5;
        }
    }
    return 0;
}

// A batch that fails part-way on a full disk says which of its lines stand, and is continued.
TEST(Dateien, BatchOnAFullDiskNamesTheLinesThatStandAndContinuesThere) {
    Testordner ordner;
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::_exit(stapelAufVollemTmpfs(ordner.pfad()));
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: the message, 2: the lines it names are not those in the files, 3: --ab-zeile "
           "failed, 4: not every line once, 5: lines out of order, 6: standard output ran ahead of "
           "the files";
}

// A batch whose first block alone fits before the disk is full: line 2, and no more, stands in
// both files, and the message says so, so that a rerun goes on from line 3. Each line of 140,000
// characters is a block of its own; the limit on the file size (400 blocks of 512 bytes, as sh
// counts them) holds the first block of each file, not the second.
TEST(Dateien, BatchWhoseFirstBlockAloneFitsNamesLineTwo) {
    Testordner ordner;
    const std::string name(140000, 'x');
    const Programmlauf lauf = starten({"--stapel", "-", "--dateien", ordner.pfad().string()},
                                      "name\tbrutto\n" + name + "A\t3000\n" + name + "B\t3000\n",
                                      "", "trap '' XFSZ; ulimit -f 400; ");
    EXPECT_EQ(lauf.rc, 3);
    EXPECT_NE(lauf.fehler.find("; Zeilen 2 bis 2 stehen in beiden Dateien; ab Zeile 3 nichts\n"),
              std::string::npos)
        << lauf.fehler.substr(0, 400);
    for (const char* datei : {"KUG.txt", "ABGABEN.txt"}) {
        const std::string inhalt = ganzeDatei(ordner.pfad() / datei);
        EXPECT_EQ(std::count(inhalt.begin(), inhalt.end(), '\n'), 2) << datei;
        EXPECT_NE(inhalt.find("xA\t"), std::string::npos) << datei;
    }
}

// kill -9 at some moment of a large batch: once the next export has run, both files hold the same
// rows, every line whole, and that export's row last.
TEST(Dateien, KillDuringABatchLeavesPairedWholeRowsAfterTheNextExport) {
    Testordner ordner;
    const auto datei = ordner.schreiben("gross", stapel("K", 200000));
    for (const char* warten : {"0.05", "0.15", "0.3"}) {
        const fs::path ziel = ordner.pfad() / (std::string("ziel") + warten);
        fs::create_directory(ziel);
        const std::string skript = imShell(BRIVANO_RECHNER) + " --stapel " +
                                   imShell(datei.string()) + " --dateien " +
                                   imShell(ziel.string()) + " --windows-1252 & p=$!; sleep " +
                                   warten + "; kill -9 $p; wait $p";
        // The batch was killed or had ended: either way the shell ran.
        ASSERT_NE(std::system(skript.c_str()), -1);
        const Programmlauf danach = starten(
            {"--name", "danach", "--brutto", "2000", "--dateien", ziel.string(), "--windows-1252"});
        ASSERT_EQ(danach.rc, 0) << danach.fehler;
        const std::vector<std::string> namen = gepaarteZeilen(ziel);
        ASSERT_FALSE(namen.empty()) << warten;
        EXPECT_EQ(namen.back(), "danach") << warten;
        for (std::size_t i = 0; i + 1 < namen.size(); ++i) {
            ASSERT_EQ(namen[i], "K-" + std::to_string(i)) << warten;
        }
    }
}

// kill -9 during a batch through folder A, whose two files are hard links of B's: the next
// export through B finds the crash record on the files and leaves both whole and paired.
TEST(Dateien, KillDuringABatchThroughOneFolderIsRepairedThroughAHardLinkedOther) {
    Testordner ordner;
    const auto datei = ordner.schreiben("gross", stapel("K", 200000));
    const fs::path a = ordner.pfad() / "A";
    const fs::path b = ordner.pfad() / "B";
    fs::create_directory(a);
    fs::create_directory(b);
    ASSERT_EQ(starten({"--name", "K-0", "--dateien", a.string(), "--windows-1252"}).rc, 0);
    for (const char* name : {"KUG.txt", "ABGABEN.txt"}) {
        fs::create_hard_link(a / name, b / name);
    }
    // One thread, so that the batch is still running when the kill comes.
    const fs::path rc = ordner.pfad() / "rc";
    const std::string skript = imShell(BRIVANO_RECHNER) + " --stapel " + imShell(datei.string()) +
                               " --dateien " + imShell(a.string()) +
                               " --windows-1252 --threads 1 & p=$!; sleep 0.05; kill -9 $p; wait "
                               "$p; echo $? >" +
                               imShell(rc.string());
    ASSERT_EQ(std::system(skript.c_str()), 0);
    ASSERT_EQ(ganzeDatei(rc), "137\n") << "the batch ended before the kill";
    const Programmlauf danach = starten(
        {"--name", "danach", "--brutto", "2000", "--dateien", b.string(), "--windows-1252"});
    ASSERT_EQ(danach.rc, 0) << danach.fehler;
    const std::vector<std::string> namen = gepaarteZeilen(b);
    ASSERT_GE(namen.size(), 2u);
    EXPECT_EQ(namen.back(), "danach");
    EXPECT_EQ(namen[0], "K-0");
    for (std::size_t i = 1; i + 1 < namen.size(); ++i) {
        ASSERT_EQ(namen[i], "K-" + std::to_string(i - 1));
    }
}

// After a crash in the middle of a save, someone appended a line to ABGABEN.txt by hand: the
// next save cuts nothing and writes nothing, names the files and ends with 3.
TEST(Dateien, LineAppendedByHandAfterACrashIsKeptAndTheFilesRefused) {
    Testordner ordner;
    const fs::path ziel = ordner.pfad();
    ASSERT_EQ(aufrufen({"--name", "vorher", "--dateien", ziel.string(), "--windows-1252"}).rc, 0);
    const pid_t kind = ::fork();
    if (kind == 0) {
        // Killed once KUG.txt holds the row and ABGABEN.txt nothing of it yet.
        Testzugriffe zugriffe;
        zugriffe.vorDemSchreiben = [](brivano::Beispieldatei d) {
            if (d == brivano::Beispieldatei::abgaben) {
                ::_exit(0);
            }
        };
        brivano::Dateipaar(ziel.string(), brivano::Dateiformat{}, zugriffe)
            .anhaengen("Abgebrochen\t1\r\n", "Abgebrochen\t1\r\n", true);
        ::_exit(1);
    }
    int status = 1;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ofstream(ziel / "ABGABEN.txt", std::ios::binary | std::ios::app) << "von Hand\t1\r\n";
    const std::string kug = ganzeDatei(ziel / "KUG.txt");
    const std::string abgaben = ganzeDatei(ziel / "ABGABEN.txt");

    const Programmlauf lauf =
        aufrufen({"--name", "danach", "--dateien", ziel.string(), "--windows-1252"});
    EXPECT_EQ(lauf.rc, 3);
    EXPECT_NE(lauf.fehler.find(ziel.string() + "/ABGABEN.txt: hinter dem Ende eines "
                                               "abgebrochenen Speicherns stehen Zeilen, die nicht "
                                               "von ihm stammen; KUG.txt und ABGABEN.txt bleiben "
                                               "unverändert"),
              std::string::npos)
        << lauf.fehler;
    EXPECT_EQ(ganzeDatei(ziel / "KUG.txt"), kug);
    EXPECT_EQ(ganzeDatei(ziel / "ABGABEN.txt"), abgaben);
}

// In a child: both files on a ramfs (no file attributes), in a folder the user may not add to:
// the save goes on and stderr says once that no crash record could be made. 0 when it did, 77
// when no ramfs can be mounted, else the check that failed.
int ohneAbsturzprotokoll(const fs::path& ordner) {
    const uid_t uid = ::getuid();
    if (::unshare(CLONE_NEWNS | (uid == 0 ? 0 : CLONE_NEWUSER)) != 0 || uid != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("ramfs", ordner.c_str(), "ramfs", 0, nullptr) != 0) {
        return 77; // a user that files' permissions bind is needed too: root only
    }
    if (aufrufen({"--name", "erster", "--dateien", ordner.string(), "--windows-1252"}).rc != 0) {
        return 1;
    }
    ::chmod(ordner.c_str(), 0555);
    for (const char* name : {"KUG.txt", "ABGABEN.txt"}) {
        ::chmod((ordner / name).c_str(), 0666);
    }
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
        return 77;
    }
    const Programmlauf lauf =
        aufrufen({"--name", "zweiter", "--dateien", ordner.string(), "--windows-1252"});
    const std::string warnung =
        "brivano-rechner: " + ordner.string() +
        ": Für KUG.txt und ABGABEN.txt ließ sich hier kein Absturzprotokoll anlegen (der Ordner "
        "nimmt keine neue Datei an, das Dateisystem keine Dateiattribute): ein Absturz während "
        "des Speicherns kann die Zeilen der beiden Dateien ungepaart zurücklassen.\n";
    if (lauf.rc != 0 || lauf.fehler != warnung) {
        std::fprintf(stderr, "%s", lauf.fehler.c_str());
        return 2;
    }
    return crlfZeilen(ganzeDatei(ordner / "ABGABEN.txt")).size() == 3 ? 0 : 3;
}

TEST(Dateien, WithoutACrashRecordStderrSaysSo) {
    Testordner ordner;
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::_exit(ohneAbsturzprotokoll(ordner.pfad()));
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no ramfs can be mounted here, or not as root";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the first save, 2: the warning, 3: the rows";
}

// Appending UTF-8 lines to the program's own Windows-1252 files: done, unconverted, and said once.
TEST(Dateien, AnotherEncodingInKugTxtIsNotedOnceOnStderr) {
    Testordner ordner;
    const std::vector<std::string> programm = {"--name", "Jürgen", "--dateien",
                                               ordner.pfad().string(), "--windows-1252"};
    ASSERT_EQ(aufrufen(programm).rc, 0);
    const std::string vorher = ganzeDatei(ordner.pfad() / "KUG.txt");
    const Programmlauf lauf =
        aufrufen({"--stapel", "-", "--dateien", ordner.pfad().string()}, "name\nMüller\nMaier\n");
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.fehler, "brivano-rechner: " + ordner.pfad().string() +
                               ": KUG.txt ist nicht in UTF-8 geschrieben; die neuen Zeilen sind "
                               "trotzdem in UTF-8 angehängt.\n");
    const std::string nachher = ganzeDatei(ordner.pfad() / "KUG.txt");
    EXPECT_EQ(nachher.substr(0, vorher.size()), vorher);
    EXPECT_EQ(nachher.substr(vorher.size(), 8), "Müller\t");
}

} // namespace
