#include "export/Dateipaar.h"
#include "tests/support/Kopfzeilen.h"
#include "tests/support/Testordner.h"
#include "tests/support/Testzugriffe.h"
#include "tests/support/Tmpfs.h"
#include "tests/support/Zeilenname.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

using namespace brivano;
namespace fs = std::filesystem;

namespace {

constexpr Beispieldatei kug = Beispieldatei::kug;
constexpr Beispieldatei abgaben = Beispieldatei::abgaben;
using Art = Anhangfehler::Art;

// One example's rows as the program writes them; the appender takes them as they come.
const std::string kugZeile = "Meier\t2143\t1\t0\t9\t15,5\t0\t0\t0\t0\tnein\t35\t1739,52\t25\t"
                             "2142,85\t1354,2\t246,96\t1601,16\t138,36\r\n";
// This row is 61 bytes long and kugZeile 87; the byte limits in the tests below are chosen to end
// inside them.
const std::string abgabenZeile =
    "Meier\t2143\t1354,2\t291,66\t16,04\t26,25\t213,23\t185,37\t26,25\t30\r\n";
const std::string fremdeZeile = "Fremd\t1\r\n";

// What stands under a name: the bytes of a regular file (through a symlink too), else its kind.
std::string inhalt(const fs::path& pfad) {
    std::error_code fehler;
    const fs::file_status art = fs::status(pfad, fehler);
    // Has to come before the switch: status() follows the link and reports not_found for one that
    // leads nowhere, which would read as "(fehlt)".
    if (fs::is_symlink(fs::symlink_status(pfad, fehler)) && !fs::exists(art)) {
        return "(Verweis ins Leere)";
    }
    switch (art.type()) {
    case fs::file_type::not_found:
        return "(fehlt)";
    case fs::file_type::directory:
        return "(Ordner)";
    // A FIFO is named, not read, because opening it for reading would block until someone writes.
    case fs::file_type::fifo:
        return "(FIFO)";
    case fs::file_type::character:
        return "(Gerät)";
    default:
        return ganzeDatei(pfad);
    }
}

// Whether a crash record is left: a copy in the folder, or the attribute of either file.
bool protokollDa(const fs::path& ordner) {
    if (fs::exists(ordner / ".brivano-anhang")) {
        return true;
    }
    for (const char* name : {"KUG.txt", "ABGABEN.txt"}) {
        if (::getxattr((ordner / name).c_str(), anhangprotokollattribut, nullptr, 0) >= 0) {
            return true;
        }
    }
    return false;
}

// Where the next write into a file of this size stops when kill -9 comes during it: at the
// next page boundary (the system copies a write page by page and stops between two).
std::size_t bisZurSeite(const fs::path& pfad) {
    const std::size_t groesse = fs::exists(pfad) ? fs::file_size(pfad) : 0;
    return (4096 - groesse % 4096) % 4096;
}

// `text` with filler rows behind it, so that the next row crosses a page boundary 30 bytes in.
std::string bisKurzVorDerSeite(std::string text) {
    while ((text.size() + 30) % 4096 != 0) {
        const std::size_t rest = 4096 - (text.size() + 30) % 4096;
        const std::size_t laenge = rest >= 13 ? std::min<std::size_t>(rest, 71) : 13;
        text += "Fuellung\t" + std::string(laenge - 11, '0') + "\r\n";
    }
    return text;
}

// Follows symlinks, as the record test needs the real file's number. Returns 0 when the file
// cannot be examined.
unsigned long long inodeVon(const fs::path& pfad) {
    struct stat info {};
    return ::stat(pfad.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The contents of both files at one moment. Missing files and special kinds are held as the
// markers of inhalt(), so a plain comparison also notices files that were created, removed or
// replaced.
struct Stand {
    std::string kug;
    std::string abgaben;
    bool operator==(const Stand&) const = default;
};

// GoogleTest finds this by the argument's type. PrintToString quotes the text and escapes tabs,
// line ends and bytes outside ASCII, so that a difference in them can be seen.
void PrintTo(const Stand& s, std::ostream* os) {
    *os << "KUG.txt: " << testing::PrintToString(s.kug)
        << ", ABGABEN.txt: " << testing::PrintToString(s.abgaben);
}

class DateipaarTest : public testing::Test {
public:
    Testordner ordner;

    fs::path pfad(Beispieldatei d) const { return ordner.pfad() / dateiname(d); }
    Stand stand() const { return {inhalt(pfad(kug)), inhalt(pfad(abgaben))}; }
    void beispielVorhanden() const {
        ordner.schreiben("KUG.txt", kugKopfzeile1252 + kugZeile);
        ordner.schreiben("ABGABEN.txt", bisKurzVorDerSeite(abgabenKopfzeile1252 + abgabenZeile));
    }
    std::optional<Anhangfehler> anhaengen(Dateizugriffe& zugriffe = systemzugriffe()) const {
        Dateipaar dateien(ordner.pfad().string(), Dateiformat{}, zugriffe);
        return dateien.anhaengen(kugZeile, abgabenZeile, true);
    }
    // What one more export must leave: the rows behind what is there, header lines first when
    // KUG.txt is missing.
    Stand nachExport(const Stand& vorher) const {
        const bool neu = vorher.kug == "(fehlt)";
        const auto davor = [&](const std::string& text) { return text == "(fehlt)" ? "" : text; };
        return {(neu ? kugKopfzeile1252 : davor(vorher.kug)) + kugZeile,
                davor(vorher.abgaben) + (neu ? abgabenKopfzeile1252 : "") + abgabenZeile};
    }
    bool protokollUebrig() const { return protokollDa(ordner.pfad()); }
};

// ---- Appends that succeed --------------------------------------------------------------------

struct Anhangfall {
    const char* name;
    // Prepares the folder before the append; an empty function leaves both files missing.
    std::function<void(const Testordner&)> vorher;
    Stand erwartet;
    bool andereKodierung;
};

// Without it GoogleTest would print the raw bytes of the parameter.
void PrintTo(const Anhangfall& f, std::ostream* os) {
    *os << f.name;
}

class Anhaengen : public DateipaarTest, public testing::WithParamInterface<Anhangfall> {};

// The Dateipaar is built here and not through anhaengen(), because its hinweise() are needed after
// the append.
TEST_P(Anhaengen, WritesHeaderRuleLineEndsAndRowsByteForByte) {
    const Anhangfall& fall = GetParam();
    fall.vorher(ordner);
    Dateipaar dateien(ordner.pfad().string(), Dateiformat{});
    ASSERT_EQ(dateien.anhaengen(kugZeile, abgabenZeile, true), std::nullopt);
    EXPECT_EQ(stand(), fall.erwartet);
    EXPECT_EQ(dateien.hinweise().andereKodierung, fall.andereKodierung);
    EXPECT_FALSE(protokollUebrig());
}

INSTANTIATE_TEST_SUITE_P(
    Dateipaar, Anhaengen,
    testing::Values(Anhangfall{"FirstExportWritesBothHeaderLines",
                               [](const Testordner&) {},
                               {kugKopfzeile1252 + kugZeile, abgabenKopfzeile1252 + abgabenZeile},
                               false},
                    Anhangfall{"OnlyKugDecidesSoAbgabenGetsASecondHeader",
                               [](const Testordner& o) { o.schreiben("ABGABEN.txt", "alt\r\n"); },
                               {kugKopfzeile1252 + kugZeile,
                                "alt\r\n" + abgabenKopfzeile1252 + abgabenZeile},
                               false},
                    Anhangfall{"MissingAbgabenComesWithoutHeader",
                               [](const Testordner& o) { o.schreiben("KUG.txt", "alt\r\n"); },
                               {"alt\r\n" + kugZeile, abgabenZeile},
                               false},
                    Anhangfall{"EmptyKugCountsAsPresent",
                               [](const Testordner& o) {
                                   // A KUG.txt of zero bytes exists, and that is enough to
                                   // suppress both headers; no line end is put before the first
                                   // row either.
                                   o.schreiben("KUG.txt", "");
                                   o.schreiben("ABGABEN.txt", "");
                               },
                               {kugZeile, abgabenZeile},
                               false},
                    Anhangfall{"MissingLineEndComesFirst",
                               [](const Testordner& o) {
                                   // "alt" lacks the whole line end and gets CR LF; "alt\r" has
                                   // half of it and gets only the LF. Both end up as "alt\r\n"
                                   // before the new row.
                                   o.schreiben("KUG.txt", "alt");
                                   o.schreiben("ABGABEN.txt", "alt\r");
                               },
                               {"alt\r\n" + kugZeile, "alt\r\n" + abgabenZeile},
                               false},
                    Anhangfall{"TornLineEndInKugGetsItsLf",
                               [](const Testordner& o) {
                                   // The same two states with the files exchanged, so that both
                                   // repairs are checked on both files.
                                   o.schreiben("KUG.txt", "alt\r");
                                   o.schreiben("ABGABEN.txt", "alt");
                               },
                               {"alt\r\n" + kugZeile, "alt\r\n" + abgabenZeile},
                               false},
                    Anhangfall{"SymlinkToAFileIsFollowed",
                               [](const Testordner& o) {
                                   fs::create_directory(o.pfad() / "woanders");
                                   o.schreiben("woanders/kug", "alt\r\n");
                                   // The target is relative to the folder of the link. The row
                                   // must arrive in the file behind it; ABGABEN.txt is missing and
                                   // is created without a header, because KUG.txt is present
                                   // through the link.
                                   fs::create_symlink("woanders/kug", o.pfad() / "KUG.txt");
                               },
                               {"alt\r\n" + kugZeile, abgabenZeile},
                               false},
                    Anhangfall{"OtherEncodingIsAppendedAndNoted",
                               [](const Testordner& o) {
                                   // C3 A4 is ä in UTF-8. The file is extended all the same, and
                                   // only the note andereKodierung tells the caller.
                                   o.schreiben("KUG.txt", "Name\tKinderfreibetr\xC3\xA4ge\n");
                               },
                               {"Name\tKinderfreibetr\xC3\xA4ge\n" + kugZeile, abgabenZeile},
                               true}),
    Zeilenname{});

// ---- Failures: both files stay as they were, and the next export works ------------------------

struct Stoerfall {
    const char* name;
    bool mitBeispiel; // the files hold a header and a row already
    // Sets up the fault; returns what undoes it, so that the next export can succeed.
    std::function<std::function<void()>(const DateipaarTest&, Testzugriffe&)> stoeren;
    // The kind of error and the file that the append must report for this fault.
    Art art;
    Beispieldatei datei;
    bool alsNutzer = false; // needs a user whom file permissions bind (not root)
};

void PrintTo(const Stoerfall& f, std::ostream* os) {
    *os << f.name;
}

// Runs one append as user nobody, for faults that root would pass: the result as a number.
int alsNobody(const fs::path& ordner) {
    const pid_t kind = ::fork();
    if (kind == 0) {
        // The group has to change first: once the user is no longer root, the process may not
        // change its group any more.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(99);
        }
        Dateipaar dateien(ordner.string(), Dateiformat{});
        // The exit code carries the result to the parent: 0 for success, otherwise 1 + 2 * art + 1
        // if the file is ABGABEN.txt. An art with the value 3 on ABGABEN.txt gives 8, on KUG.txt
        // 7. The code 99 means that the change of user failed.
        const auto fehler = dateien.anhaengen(kugZeile, abgabenZeile, true);
        ::_exit(fehler ? 1 + 2 * static_cast<int>(fehler->art) + (fehler->datei == abgaben) : 0);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    // A child ended by a signal gives -1, which matches none of the expected codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Stoerungen : public DateipaarTest, public testing::WithParamInterface<Stoerfall> {};

TEST_P(Stoerungen, LeaveBothFilesAsTheyWereAndTheNextExportWorks) {
    const Stoerfall& fall = GetParam();
    if (fall.mitBeispiel) {
        beispielVorhanden();
    }
    Testzugriffe zugriffe;
    // The fault is set up before the contents are recorded, because several setups replace or
    // rewrite a file themselves.
    const std::function<void()> beheben = fall.stoeren(*this, zugriffe);
    const Stand vorher = stand();

    // File permissions do not stop root, so under root the append runs in a child as another user.
    // Any other user takes the ordinary branch below.
    if (fall.alsNutzer && ::geteuid() == 0) {
        // The other user must be able to enter the folder and create files in it, or the append
        // would fail there and not at the file in question.
        fs::permissions(ordner.pfad(), fs::perms::all);
        for (const Beispieldatei d : {kug, abgaben}) {
            if (fs::exists(pfad(d)) && !fs::is_directory(pfad(d))) {
                fs::permissions(pfad(d), fs::perms::others_write, fs::perm_options::add);
            }
        }
        // Both files were just opened for writing by others; taking the right back from one leaves
        // exactly that file as the cause.
        fs::permissions(pfad(fall.datei), fs::perms::others_write, fs::perm_options::remove);
        EXPECT_EQ(alsNobody(ordner.pfad()),
                  1 + 2 * static_cast<int>(fall.art) + (fall.datei == abgaben));
    } else {
        const std::optional<Anhangfehler> fehler = anhaengen(zugriffe);
        ASSERT_TRUE(fehler.has_value());
        EXPECT_EQ(fehler->art, fall.art);
        EXPECT_EQ(fehler->datei, fall.datei);
        // An empty rest says that the rollback left nothing behind.
        EXPECT_EQ(fehler->rest, std::nullopt);
    }
    EXPECT_EQ(stand(), vorher);
    EXPECT_FALSE(protokollUebrig());

    beheben();
    // Recorded again because the undo itself may change the files: removing a FIFO or a link
    // leaves the name missing, and the expected result has to start from there.
    const Stand behoben = stand();
    // This append runs on the system accesses, not on the disturbed zugriffe.
    ASSERT_EQ(anhaengen(), std::nullopt);
    EXPECT_EQ(stand(), nachExport(behoben));
}

// For faults that live only in the Testzugriffe. The next export does not use that object, so
// nothing has to be undone.
std::function<void()> nichts() {
    return [] {};
}

// The path is captured by value, because the returned function runs after the setup has ended.
// fs::remove deletes an empty folder as well, and of a symlink only the link, not its target.
std::function<void()> entfernen(const fs::path& pfad) {
    return [pfad] { fs::remove(pfad); };
}

INSTANTIATE_TEST_SUITE_P(
    Dateipaar, Stoerungen,
    testing::Values(
        Stoerfall{"KugReadOnly", true,
                  [](const DateipaarTest& tf, Testzugriffe&) {
                      fs::permissions(tf.pfad(kug), fs::perms::owner_read | fs::perms::group_read |
                                                        fs::perms::others_read);
                      // The function returned to the test holds its own copy of the path and gives
                      // the owner the right to write again.
                      return std::function<void()>([p = tf.pfad(kug)] {
                          fs::permissions(p, fs::perms::owner_write, fs::perm_options::add);
                      });
                  },
                  Art::oeffnen, kug, true},
        Stoerfall{"AbgabenReadOnly", true,
                  [](const DateipaarTest& tf, Testzugriffe&) {
                      fs::permissions(tf.pfad(abgaben), fs::perms::owner_read);
                      return std::function<void()>([p = tf.pfad(abgaben)] {
                          fs::permissions(p, fs::perms::owner_write, fs::perm_options::add);
                      });
                  },
                  Art::oeffnen, abgaben, true},
        Stoerfall{"AbgabenRefusesToOpen", false,
                  [](const DateipaarTest&, Testzugriffe& z) {
                      z.oeffnenVerweigert = abgaben;
                      return nichts();
                  },
                  Art::oeffnen, abgaben},
        Stoerfall{"KugIsAFolder", false,
                  [](const DateipaarTest& tf, Testzugriffe&) {
                      fs::create_directory(tf.pfad(kug));
                      return entfernen(tf.pfad(kug));
                  },
                  Art::keineDatei, kug},
        Stoerfall{"KugIsAFifo", false,
                  [](const DateipaarTest& tf, Testzugriffe&) {
                      ::mkfifo(tf.pfad(kug).c_str(), 0644);
                      return entfernen(tf.pfad(kug));
                  },
                  Art::keineDatei, kug},
        Stoerfall{"AbgabenIsAFifo", true,
                  [](const DateipaarTest& tf, Testzugriffe&) {
                      // KUG.txt stays an ordinary file here, so the fault lies in the second file
                      // alone and the first must still come out unchanged.
                      fs::remove(tf.pfad(abgaben));
                      ::mkfifo(tf.pfad(abgaben).c_str(), 0644);
                      return entfernen(tf.pfad(abgaben));
                  },
                  Art::keineDatei, abgaben},
        Stoerfall{"KugIsADanglingSymlink", false,
                  [](const DateipaarTest& tf, Testzugriffe&) {
                      // Neither the target nor its folder exists. The link must be reported and
                      // left in place, not replaced by a new file.
                      fs::create_symlink("fehlt/KUG.txt", tf.pfad(kug));
                      return entfernen(tf.pfad(kug));
                  },
                  Art::keineDatei, kug},
        Stoerfall{"AbgabenIsADevice", true,
                  [](const DateipaarTest& tf, Testzugriffe&) {
                      fs::remove(tf.pfad(abgaben));
                      // A link to an existing device needs no special rights, whereas creating a
                      // device node would.
                      fs::create_symlink("/dev/null", tf.pfad(abgaben));
                      return entfernen(tf.pfad(abgaben));
                  },
                  Art::keineDatei, abgaben},
        Stoerfall{"DiskFullBeforeTheFirstByte", true,
                  [](const DateipaarTest&, Testzugriffe& z) {
                      z.voll = kug;
                      return nichts();
                  },
                  Art::schreiben, kug},
        Stoerfall{"DiskFullInTheKugRow", true,
                  [](const DateipaarTest&, Testzugriffe& z) {
                      z.voll = kug;
                      // 40 of the row's 87 bytes fit, so the row breaks off inside "1739,52" and
                      // the torn part has to be cut again.
                      z.platz = 40;
                      return nichts();
                  },
                  Art::schreiben, kug},
        Stoerfall{"DiskFullInTheAbgabenRow", true,
                  [](const DateipaarTest&, Testzugriffe& z) {
                      z.voll = abgaben;
                      // By now KUG.txt holds its whole row. ABGABEN.txt takes 40 of 61 bytes, so
                      // the rollback has to shorten both files.
                      z.platz = 40;
                      return nichts();
                  },
                  Art::schreiben, abgaben},
        Stoerfall{"DiskFullAtTheFirstExport", false,
                  [](const DateipaarTest&, Testzugriffe& z) {
                      z.voll = abgaben;
                      // The header fits and the row breaks off after "Meier\t2143", which is ten
                      // bytes. Both files were created by this append, so both have to disappear
                      // again.
                      z.platz = abgabenKopfzeile1252.size() + 10;
                      return nichts();
                  },
                  Art::schreiben, abgaben},
        Stoerfall{"FsyncFails", true,
                  [](const DateipaarTest&, Testzugriffe& z) {
                      // All bytes are written when this fault strikes, but rows that may not have
                      // reached the disk do not count as an export: both files go back.
                      z.synchronisierenScheitert = abgaben;
                      return nichts();
                  },
                  Art::synchronisieren, abgaben},
        Stoerfall{"WriteOnlyKugWithoutLineEnd", true,
                  [](const DateipaarTest& tf, Testzugriffe& z) {
                      // The last line has no line end, and the file may be written but not read,
                      // so its last byte cannot be examined. The append has to refuse instead of
                      // joining two rows.
                      tf.ordner.schreiben("KUG.txt", kugKopfzeile1252 + "Meier\t2143");
                      z.nurSchreibbar = kug;
                      // Capturing by reference is possible because the undo runs inside the same
                      // test, while tf still lives. It writes a complete row, because nachExport()
                      // does not account for a missing line end.
                      return std::function<void()>(
                          [&tf] { tf.ordner.schreiben("KUG.txt", kugKopfzeile1252 + kugZeile); });
                  },
                  Art::oeffnen, kug},
        Stoerfall{"AbgabenIsAHardLinkToKug", true,
                  [](const DateipaarTest& tf, Testzugriffe&) {
                      fs::remove(tf.pfad(abgaben));
                      // Two names for one inode: both rows would land in the same file.
                      fs::create_hard_link(tf.pfad(kug), tf.pfad(abgaben));
                      return entfernen(tf.pfad(abgaben));
                  },
                  Art::dieselbeDatei, abgaben},
        Stoerfall{"AbgabenIsASymlinkToKug", true,
                  [](const DateipaarTest& tf, Testzugriffe&) {
                      fs::remove(tf.pfad(abgaben));
                      // The same situation through a link; the relative target is looked up beside
                      // the link.
                      fs::create_symlink("KUG.txt", tf.pfad(abgaben));
                      return entfernen(tf.pfad(abgaben));
                  },
                  Art::dieselbeDatei, abgaben},
        Stoerfall{"AnotherWriterHoldsTheLock", false,
                  [](const DateipaarTest& tf, Testzugriffe&) {
                      // The lock belongs to this opened descriptor, so it keeps out the append of
                      // the same process too.
                      const int fd = ::open(tf.ordner.pfad().c_str(), O_RDONLY | O_DIRECTORY);
                      ::flock(fd, LOCK_EX);
                      // Closing the only descriptor gives up the lock; that is the whole undo.
                      return std::function<void()>([fd] { ::close(fd); });
                  },
                  Art::gesperrt, kug},
        // The append's lock is exclusive: a shared one held elsewhere keeps it out, too.
        Stoerfall{"AnotherHoldsASharedLock", false,
                  [](const DateipaarTest& tf, Testzugriffe&) {
                      const int fd = ::open(tf.ordner.pfad().c_str(), O_RDONLY | O_DIRECTORY);
                      ::flock(fd, LOCK_SH);
                      return std::function<void()>([fd] { ::close(fd); });
                  },
                  Art::gesperrt, kug}),
    Zeilenname{});

TEST_F(DateipaarTest, FolderThatCannotBeOpenedIsNamedAsSuch) {
    ordner.schreiben("datei", "x");
    // A regular file stands where a folder is needed, so opening fails with ENOTDIR for root as
    // well.
    Dateipaar dateien((ordner.pfad() / "datei" / "unter").string(), Dateiformat{});
    const auto fehler = dateien.anhaengen(kugZeile, abgabenZeile, true);
    ASSERT_TRUE(fehler.has_value());
    EXPECT_EQ(fehler->art, Art::ordner);
    EXPECT_EQ(fehler->fehlernummer, ENOTDIR);
    EXPECT_EQ(ganzeDatei(ordner.pfad() / "datei"), "x");
}

// A file of someone else's under the record's name is neither taken for a record nor removed.
TEST_F(DateipaarTest, ForeignFileUnderTheRecordsNameStays) {
    beispielVorhanden();
    const Stand vorher = stand();
    const std::string fremd = "eigene Notizen\n";
    // The name is the record's, the contents are not. protokollUebrig() would only see the name,
    // so the contents are compared at the end.
    ordner.schreiben(".brivano-anhang", fremd);
    ASSERT_EQ(anhaengen(), std::nullopt);
    EXPECT_EQ(stand(), nachExport(vorher));
    EXPECT_EQ(ganzeDatei(ordner.pfad() / ".brivano-anhang"), fremd);
}

TEST_F(DateipaarTest, WaitsForTheLockWhileAnotherWriterFinishes) {
    const int fd = ::open(ordner.pfad().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    std::thread anderer([fd] {
        // The lock is given up after 100 ms, well within the five seconds the append may wait, so
        // a slow machine does not fail the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::close(fd);
    });
    Testzugriffe zugriffe;
    zugriffe.frist = std::chrono::seconds(5);
    // An EXPECT, not an ASSERT: the test must go on to join(), because destroying a running
    // std::thread ends the program.
    EXPECT_EQ(anhaengen(zugriffe), std::nullopt);
    anderer.join();
    EXPECT_EQ(stand(), (Stand{kugKopfzeile1252 + kugZeile, abgabenKopfzeile1252 + abgabenZeile}));
}

// ---- Another program that appends without the lock, and a cut that fails ----------------------

struct Fremdfall {
    const char* name;
    // Empty means that no other program writes: the comparison with it in the hook is then false
    // for both files.
    std::optional<Beispieldatei> fremdVor; // the other program appends to KUG.txt before this write
    bool kuerzenScheitert;
    std::string kugNachher; // behind the old contents
    // The file that the error must name as still holding something of the failed append.
    std::optional<Beispieldatei> rest;
};

void PrintTo(const Fremdfall& f, std::ostream* os) {
    *os << f.name;
}

class FremdeBytes : public DateipaarTest, public testing::WithParamInterface<Fremdfall> {};

// ABGABEN.txt fails; the rollback cuts only this writer's own bytes, and says when it cannot.
TEST_P(FremdeBytes, RollbackRemovesOnlyOwnBytesAndSaysWhatStayed) {
    const Fremdfall& fall = GetParam();
    beispielVorhanden();
    const Stand vorher = stand();
    Testzugriffe zugriffe;
    zugriffe.voll = abgaben;
    zugriffe.kuerzenScheitert = fall.kuerzenScheitert;
    // The hook can run more than once for the same file; exchange returns the old value, so the
    // foreign row is written only the first time.
    bool einmal = false;
    zugriffe.vorDemSchreiben = [&](Beispieldatei d) {
        if (d == fall.fremdVor && !std::exchange(einmal, true)) {
            // Opened for appending and without any lock, like a program that knows nothing of the
            // protocol.
            const int fd = ::open(pfad(kug).c_str(), O_WRONLY | O_APPEND);
            ASSERT_EQ(::write(fd, fremdeZeile.data(), fremdeZeile.size()),
                      static_cast<ssize_t>(fremdeZeile.size()));
            ::close(fd);
        }
    };
    const auto fehler = anhaengen(zugriffe);
    ASSERT_TRUE(fehler.has_value());
    EXPECT_EQ(fehler->art, Art::schreiben);
    EXPECT_EQ(fehler->datei, abgaben);
    EXPECT_EQ(fehler->rest, fall.rest);
    const Stand nachher{vorher.kug + fall.kugNachher, vorher.abgaben};
    EXPECT_EQ(stand(), nachher);
    // The record goes even when a row stayed behind. What the error has reported is final: the
    // next append builds on it and does not cut it later.
    EXPECT_FALSE(protokollUebrig());

    ASSERT_EQ(anhaengen(), std::nullopt);
    EXPECT_EQ(stand(), nachExport(nachher));
}

// In the first case KUG.txt grows by 9 foreign bytes and then by 87 own ones, which can be cut
// from the end. In the second the foreign 9 bytes lie behind the own 87; cutting the own row would
// take them along, so both stay and KUG.txt is reported.
INSTANTIATE_TEST_SUITE_P(
    Dateipaar, FremdeBytes,
    testing::Values(Fremdfall{"ForeignRowBeforeOursStays", kug, false, fremdeZeile, std::nullopt},
                    Fremdfall{"ForeignRowBehindOursStaysWithIt", abgaben, false,
                              kugZeile + fremdeZeile, kug},
                    Fremdfall{"FailedCutIsReported", std::nullopt, true, kugZeile, kug}),
    Zeilenname{});

// ---- A crash in the middle: the next export removes the unfinished block ----------------------

struct Absturzfall {
    const char* name;
    bool mitBeispiel;
    bool beimAnlegen; // the crash comes as ABGABEN.txt is created, not while it is written
    bool vorDemErstenByte = false; // the crash comes before KUG.txt takes a byte
    bool ohneAttribute = false;    // the files take no attribute: the record is a folder's file
};

void PrintTo(const Absturzfall& f, std::ostream* os) {
    *os << f.name;
}

class Absturz : public DateipaarTest, public testing::WithParamInterface<Absturzfall> {};

TEST_P(Absturz, NextExportCutsTheUnfinishedBlockFromBothFiles) {
    const Absturzfall& fall = GetParam();
    if (fall.mitBeispiel) {
        beispielVorhanden();
    }
    const Stand vorher = stand();
    const pid_t kind = ::fork();
    if (kind == 0) {
        Testzugriffe zugriffe;
        zugriffe.ohneAttribute = fall.ohneAttribute;
        if (fall.vorDemErstenByte) {
            zugriffe.vorDemSchreiben = [](Beispieldatei) { ::_exit(0); };
        } else if (fall.beimAnlegen) {
            zugriffe.vorDemOeffnen = [](Beispieldatei d, int flags) {
                if (d == abgaben && (flags & O_CREAT) != 0) {
                    ::_exit(0);
                }
            };
        } else {
            // ABGABEN.txt's bytes up to a page boundary, then the end, as kill -9 stops a write.
            zugriffe.voll = abgaben;
            zugriffe.platz = bisZurSeite(pfad(abgaben));
            zugriffe.vorDemSchreiben = [&zugriffe](Beispieldatei d) {
                if (d == abgaben && zugriffe.platz == 0) {
                    ::_exit(0);
                }
            };
        }
        anhaengen(zugriffe);
        ::_exit(1);
    }
    int status = 1;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the crash did not happen";
    EXPECT_EQ(stand() == vorher, fall.vorDemErstenByte);
    EXPECT_TRUE(protokollUebrig());

    Dateipaar dateien(ordner.pfad().string(), Dateiformat{});
    ASSERT_EQ(dateien.anhaengen(kugZeile, abgabenZeile, true), std::nullopt);
    EXPECT_EQ(stand(), nachExport(vorher));
    // Only a cut is reported: files that did not grow lose nothing.
    EXPECT_EQ(dateien.hinweise().unfertigesEntfernt, !fall.beimAnlegen && !fall.vorDemErstenByte);
    EXPECT_FALSE(protokollUebrig());
}

INSTANTIATE_TEST_SUITE_P(Dateipaar, Absturz,
                         testing::Values(Absturzfall{"InTheAbgabenRow", true, false},
                                         Absturzfall{"InTheFirstExport", false, false},
                                         Absturzfall{"BetweenCreatingTheTwoFiles", false, true},
                                         Absturzfall{"BeforeTheFirstByte", true, false, true},
                                         Absturzfall{"InTheAbgabenRowWithoutAttributes", true,
                                                     false, false, true}),
                         Zeilenname{});

// ---- The repair after a crash fails or is itself stopped: no later export succeeds on top ------

// A crash in the middle of the ABGABEN.txt row of a second export, as kill -9 leaves it: KUG.txt
// holds the whole row, ABGABEN.txt half of it, and the record is there.
void absturzImAbgabenZeile(const fs::path& ordner) {
    const pid_t kind = ::fork();
    if (kind == 0) {
        Testzugriffe zugriffe;
        zugriffe.voll = abgaben;
        zugriffe.platz = bisZurSeite(ordner / "ABGABEN.txt");
        zugriffe.vorDemSchreiben = [&zugriffe](Beispieldatei d) {
            if (d == abgaben && zugriffe.platz == 0) {
                ::_exit(0);
            }
        };
        Dateipaar(ordner.string(), Dateiformat{}, zugriffe).anhaengen(kugZeile, abgabenZeile, true);
        ::_exit(1);
    }
    int status = 1;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the crash did not happen";
}

struct Reparaturfall {
    const char* name;
    // Sets up how the repair fails or stops; true: it stops as kill -9 stops it (in a child).
    std::function<bool(Testzugriffe&)> stoeren;
    Beispieldatei datei; // the file named when the repair fails
};

void PrintTo(const Reparaturfall& f, std::ostream* os) {
    *os << f.name;
}

class Reparatur : public DateipaarTest, public testing::WithParamInterface<Reparaturfall> {};

// After the crash the repair itself is disturbed, and then an undisturbed append follows. Until
// both files are cut the record must stay, because without it nobody could tell the unfinished
// rows from complete ones.
TEST_P(Reparatur, KeepsTheRecordUntilBothCutsAreMadeAndTheNextExportFinishesIt) {
    const Reparaturfall& fall = GetParam();
    beispielVorhanden();
    const Stand vorher = stand();
    absturzImAbgabenZeile(ordner.pfad());
    const Stand abgestuerzt = stand();
    ASSERT_NE(abgestuerzt, vorher);

    Testzugriffe zugriffe;
    // The call also fills the hooks of zugriffe. That happens before the fork, so the child
    // inherits them.
    if (fall.stoeren(zugriffe)) {
        const pid_t kind = ::fork();
        if (kind == 0) {
            anhaengen(zugriffe);
            ::_exit(1);
        }
        int status = 1;
        ::waitpid(kind, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the stop did not happen";
    } else {
        const std::optional<Anhangfehler> fehler = anhaengen(zugriffe);
        ASSERT_TRUE(fehler.has_value());
        // The append gives up before it writes its own rows, and it names the earlier block, not
        // its own, as the reason.
        EXPECT_EQ(fehler->art, Art::unfertig);
        EXPECT_EQ(fehler->datei, fall.datei);
        // Nothing new on top of the unpaired rows, ABGABEN.txt may be cut already.
        EXPECT_EQ(stand().kug, abgestuerzt.kug);
    }
    EXPECT_TRUE(protokollUebrig()) << "the record goes only once both files are cut";

    ASSERT_EQ(anhaengen(), std::nullopt);
    // The result contains one new row per file; the row of the crashed writer must not appear.
    EXPECT_EQ(stand(), nachExport(vorher));
    EXPECT_FALSE(protokollUebrig());
}

INSTANTIATE_TEST_SUITE_P(Dateipaar, Reparatur,
                         testing::Values(Reparaturfall{"KugCannotBeOpenedAsReadOnly",
                                                       [](Testzugriffe& z) {
                                                           z.oeffnenVerweigert = kug;
                                                           return false;
                                                       },
                                                       kug},
                                         Reparaturfall{"CutFailsAsOnAnAppendOnlyFile",
                                                       [](Testzugriffe& z) {
                                                           z.kuerzenScheitert = true;
                                                           return false;
                                                       },
                                                       kug},
                                         Reparaturfall{"KilledBeforeTheFirstCut",
                                                       [](Testzugriffe& z) {
                                                           // Ends the child at the first opening, before
                                                           // anything is cut. In the cases that kill the child
                                                           // the file named in the parameter is not compared.
                                                           z.vorDemOeffnen = [](Beispieldatei,
                                                                                int) {
                                                               ::_exit(0);
                                                           };
                                                           return true;
                                                       },
                                                       kug},
                                         Reparaturfall{"KilledAfterCuttingKug",
                                                       [](Testzugriffe& z) {
                                                           // The end comes between the cut of KUG.txt and the
                                                           // removal of the record. The next repair must cope
                                                           // with a file that already has its old length.
                                                           z.nachDemKuerzen = [](Beispieldatei d) {
                                                               if (d == kug) {
                                                                   ::_exit(0);
                                                               }
                                                           };
                                                           return true;
                                                       },
                                                       kug},
                                         Reparaturfall{"KilledAfterBothCutsBeforeTheRecordGoes",
                                                       [](Testzugriffe& z) {
                                                           // Nothing is left to cut here, only the record to
                                                           // remove, and repeating the repair must not shorten
                                                           // the files any further.
                                                           z.nachDemKuerzen = [](Beispieldatei d) {
                                                               if (d == abgaben) {
                                                                   ::_exit(0);
                                                               }
                                                           };
                                                           return true;
                                                       },
                                                       abgaben}),
                         Zeilenname{});

// A crash of a writer that came through the links of one folder is repaired by a writer through
// another folder's links: the record lies beside the real files, with the lock.
TEST_F(DateipaarTest, CrashThroughOneFoldersLinksIsRepairedThroughAnothers) {
    beispielVorhanden();
    const Stand vorher = stand();
    // A second folder tree that holds only links; the real files stay in ordner.
    Testordner verweise;
    for (const char* name : {"A", "B"}) {
        fs::create_directory(verweise.pfad() / name);
        for (const Beispieldatei d : {kug, abgaben}) {
            fs::create_symlink(pfad(d), verweise.pfad() / name / dateiname(d));
        }
    }
    absturzImAbgabenZeile(verweise.pfad() / "A");
    EXPECT_TRUE(protokollUebrig());
    // The record belongs beside the real files. In the folder of the links a writer coming through
    // B would not find it.
    EXPECT_FALSE(fs::exists(verweise.pfad() / "A" / ".brivano-anhang"));

    Dateipaar dateien((verweise.pfad() / "B").string(), Dateiformat{});
    ASSERT_EQ(dateien.anhaengen(kugZeile, abgabenZeile, true), std::nullopt);
    EXPECT_EQ(stand(), nachExport(vorher));
    EXPECT_FALSE(protokollUebrig());
}

// A crash of version 1.0.4 left a record of its own form (no folders, the folder's own names):
// it is repaired as well.
TEST_F(DateipaarTest, RecordOfTheEarlierFormIsRepairedToo) {
    beispielVorhanden();
    const Stand vorher = stand();
    // Every number is padded to 20 digits, enough for the largest 64-bit value, so a line has the
    // same length whatever it holds: 65 bytes, which fit the buffer. The fields are inode, present
    // size and the number of bytes planned.
    const auto zeile = [&](Beispieldatei d, std::size_t geplant) {
        char text[128];
        std::snprintf(text, sizeof text, "0 %020llu %020lld %020zu\n", inodeVon(pfad(d)),
                      static_cast<long long>(fs::file_size(pfad(d))), geplant);
        return std::string(text);
    };
    // Written before the rows are appended, because the lines take the file sizes at this moment
    // and the repair needs the old lengths.
    ordner.schreiben(".brivano-anhang", "brivano-anhang 1\n" + zeile(kug, kugZeile.size()) +
                                            zeile(abgaben, abgabenZeile.size()) + "ende\n");
    std::ofstream(pfad(kug), std::ios::binary | std::ios::app) << kugZeile;
    // 20 of 61 bytes, so the second file is torn. Each temporary stream is closed at the end of
    // its statement and the bytes are on file before the append.
    std::ofstream(pfad(abgaben), std::ios::binary | std::ios::app) << abgabenZeile.substr(0, 20);

    ASSERT_EQ(anhaengen(), std::nullopt);
    EXPECT_EQ(stand(), nachExport(vorher));
    EXPECT_FALSE(protokollUebrig());
}

// ---- Writers that reach one file of the pair, or both, through links from two folders --------

// Folders A and B beside a folder "gemeinsam": each file of `geteilt` is a symlink from A and
// from B to the one in "gemeinsam", the other is A's and B's own. Every file holds a header and
// a row.
struct Verweislage {
    const char* name;
    std::vector<Beispieldatei> geteilt;
    bool hart = false; // hard links instead of symlinks
    // Says whether A and B reach the same real file under this name, which decides both the setup
    // and the expected result.
    bool teilt(Beispieldatei d) const {
        return std::find(geteilt.begin(), geteilt.end(), d) != geteilt.end();
    }
};

void PrintTo(const Verweislage& f, std::ostream* os) {
    *os << f.name;
}

class Verweise : public testing::TestWithParam<Verweislage> {
public:
    Testordner wurzel;
    // Members are initialised in the order of their declaration, so wurzel has to stand before the
    // three paths built from it.
    fs::path gemeinsam = wurzel.pfad() / "gemeinsam";
    fs::path a = wurzel.pfad() / "A";
    fs::path b = wurzel.pfad() / "B";

    void SetUp() override {
        for (const fs::path& ordner : {gemeinsam, a, b}) {
            fs::create_directory(ordner);
        }
        const auto vorhanden = [](const fs::path& pfad, Beispieldatei d) {
            std::ofstream(pfad, std::ios::binary)
                << (d == kug ? kugKopfzeile1252 + kugZeile
                             : bisKurzVorDerSeite(abgabenKopfzeile1252 + abgabenZeile));
        };
        for (const Beispieldatei d : {kug, abgaben}) {
            vorhanden(gemeinsam / dateiname(d), d);
            for (const fs::path& ordner : {a, b}) {
                if (GetParam().teilt(d) && GetParam().hart) {
                    fs::create_hard_link(gemeinsam / dateiname(d), ordner / dateiname(d));
                } else if (GetParam().teilt(d)) {
                    fs::create_symlink(gemeinsam / dateiname(d), ordner / dateiname(d));
                } else {
                    vorhanden(ordner / dateiname(d), d);
                }
            }
        }
    }
    static Stand stand(const fs::path& ordner) {
        return {inhalt(ordner / "KUG.txt"), inhalt(ordner / "ABGABEN.txt")};
    }
    bool protokollUebrig() const {
        return std::any_of(
            fs::recursive_directory_iterator(wurzel.pfad()), {},
            [](const fs::directory_entry& e) { return e.is_directory() && protokollDa(e.path()); });
    }
};

// Another writer holds the lock of the folder that really holds a file: an append through links
// waits for it, whichever of the two files the links lead to.
// With hard links no folder holds the file more than another: the lock of the file itself, which
// every path to it shares, keeps the writer out.
TEST_P(Verweise, TheLockOfTheFolderThatReallyHoldsAFileKeepsTheWriterOut) {
    const Stand vorher = stand(a);
    const fs::path gesperrt =
        GetParam().hart ? gemeinsam / dateiname(GetParam().geteilt.front()) : gemeinsam;
    const int fd = ::open(gesperrt.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    Testzugriffe zugriffe;
    const auto fehler =
        Dateipaar(a.string(), Dateiformat{}, zugriffe).anhaengen(kugZeile, abgabenZeile, true);
    ::close(fd);
    ASSERT_TRUE(fehler.has_value());
    EXPECT_EQ(fehler->art, Art::gesperrt);
    EXPECT_EQ(stand(a), vorher);
    EXPECT_EQ(Dateipaar(a.string(), Dateiformat{}).anhaengen(kugZeile, abgabenZeile, true),
              std::nullopt);
}

// A writer through A stops in the middle of its ABGABEN.txt row; the next writer comes through
// B, whose other file is its own. It finds the record beside the shared file, locks A's folder
// too and cuts both of A's files back before it writes: no record is lost, no row unpaired.
TEST_P(Verweise, CrashThroughOneFolderIsRepairedByAWriterThroughTheOther) {
    const Stand vorherA = stand(a);
    const Stand vorherB = stand(b);
    absturzImAbgabenZeile(a);
    ASSERT_NE(stand(a), vorherA);
    ASSERT_TRUE(protokollUebrig());

    Dateipaar dateien(b.string(), Dateiformat{});
    ASSERT_EQ(dateien.anhaengen(kugZeile, abgabenZeile, true), std::nullopt);
    EXPECT_TRUE(dateien.hinweise().unfertigesEntfernt);
    // Each of B's files grows by one row. For a shared file this also shows that the crashed
    // writer's part was cut first, as vorherB was taken before the crash.
    EXPECT_EQ(stand(b), Stand({vorherB.kug + kugZeile, vorherB.abgaben + abgabenZeile}));
    // A's own files are as before the crash; a shared one holds B's row.
    const bool kugGeteilt = GetParam().teilt(kug);
    const bool abgabenGeteilt = GetParam().teilt(abgaben);
    // With only KUG.txt linked, A sees its old KUG.txt plus B's row, and its own ABGABEN.txt as it
    // was before the crash.
    EXPECT_EQ(stand(a), Stand({vorherA.kug + (kugGeteilt ? kugZeile : ""),
                               vorherA.abgaben + (abgabenGeteilt ? abgabenZeile : "")}));
    EXPECT_FALSE(protokollUebrig());
}

INSTANTIATE_TEST_SUITE_P(Dateipaar, Verweise,
                         testing::Values(Verweislage{"OnlyKugLinked", {kug}},
                                         Verweislage{"OnlyAbgabenLinked", {abgaben}},
                                         Verweislage{"BothLinked", {kug, abgaben}},
                                         Verweislage{"OnlyKugHardLinked", {kug}, true},
                                         Verweislage{"OnlyAbgabenHardLinked", {abgaben}, true},
                                         Verweislage{"BothHardLinked", {kug, abgaben}, true}),
                         Zeilenname{});

// Both files hard-linked into two folders, eight writers at once, four through each: every block
// whole and paired, no line torn or empty, each writer's rows in its order.
TEST(DateipaarVerweise, WritersThroughHardLinksFromTwoFoldersExcludeEachOther) {
    constexpr int schreiber = 8;
    constexpr int bloecke = 150;
    Testordner wurzel;
    const fs::path a = wurzel.pfad() / "A";
    const fs::path b = wurzel.pfad() / "B";
    fs::create_directory(a);
    fs::create_directory(b);
    std::ofstream(a / "KUG.txt", std::ios::binary) << kugKopfzeile1252;
    std::ofstream(a / "ABGABEN.txt", std::ios::binary) << abgabenKopfzeile1252;
    fs::create_hard_link(a / "KUG.txt", b / "KUG.txt");
    fs::create_hard_link(a / "ABGABEN.txt", b / "ABGABEN.txt");
    std::vector<std::thread> threads;
    std::atomic<int> fehler{0};
    for (int t = 0; t < schreiber; ++t) {
        threads.emplace_back([&, t] {
            Testzugriffe zugriffe;
            zugriffe.frist = std::chrono::seconds(30);
            Dateipaar dateien((t % 2 == 0 ? a : b).string(), Dateiformat{}, zugriffe);
            for (int n = 0; n < bloecke; ++n) {
                std::string kugBlock;
                std::string abgabenBlock;
                for (int k = 0; k < 3; ++k) {
                    const std::string name = "T" + std::to_string(t) + "-" + std::to_string(n);
                    kugBlock += name + kugZeile.substr(kugZeile.find('\t'));
                    abgabenBlock += name + abgabenZeile.substr(abgabenZeile.find('\t'));
                }
                fehler += dateien.anhaengen(kugBlock, abgabenBlock, false).has_value();
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(fehler, 0);
    const auto namen = [](const std::string& text) {
        std::vector<std::string> n;
        for (std::size_t i = text.find("\r\n") + 2; i < text.size();) {
            const std::size_t ende = text.find("\r\n", i);
            n.push_back(text.substr(i, std::min(text.find('\t', i), ende) - i));
            i = ende == std::string::npos ? text.size() : ende + 2;
        }
        return n;
    };
    const std::vector<std::string> kugNamen = namen(ganzeDatei(a / "KUG.txt"));
    ASSERT_EQ(kugNamen.size(), static_cast<std::size_t>(schreiber * bloecke * 3));
    EXPECT_EQ(namen(ganzeDatei(a / "ABGABEN.txt")), kugNamen);
    std::vector<int> naechster(schreiber, 0);
    for (std::size_t i = 0; i < kugNamen.size(); i += 3) {
        const auto t = static_cast<std::size_t>(kugNamen[i][1] - '0');
        ASSERT_EQ(kugNamen[i], "T" + std::to_string(t) + "-" + std::to_string(naechster[t]++));
        ASSERT_EQ(kugNamen[i + 1], kugNamen[i]);
        ASSERT_EQ(kugNamen[i + 2], kugNamen[i]);
    }
    // Every line whole: 19 and 10 fields, none empty.
    const std::string kugText = ganzeDatei(a / "KUG.txt");
    EXPECT_EQ(std::count(kugText.begin(), kugText.end(), '\t'),
              18 * static_cast<long>(kugNamen.size() + 1));
    EXPECT_EQ(kugText.find("\r\n\r\n"), std::string::npos);
    EXPECT_FALSE(protokollDa(a));
}

// The crash came through folder A, which the next writer may not enter: it reaches the same
// files through its own hard links in B, finds the record on them and repairs them there.
TEST(DateipaarVerweise, CrashThroughAFolderTheNextWriterMayNotEnterIsRepairedThroughItsLinks) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    Testordner wurzel;
    const fs::path a = wurzel.pfad() / "A";
    const fs::path b = wurzel.pfad() / "B";
    fs::create_directory(a);
    fs::create_directory(b);
    const std::string kugVorher = kugKopfzeile1252 + kugZeile;
    const std::string abgabenVorher = bisKurzVorDerSeite(abgabenKopfzeile1252 + abgabenZeile);
    std::ofstream(a / "KUG.txt", std::ios::binary) << kugVorher;
    std::ofstream(a / "ABGABEN.txt", std::ios::binary) << abgabenVorher;
    for (const char* name : {"KUG.txt", "ABGABEN.txt"}) {
        fs::permissions(a / name, fs::perms::all);
        fs::create_hard_link(a / name, b / name);
    }
    absturzImAbgabenZeile(a);
    fs::permissions(a, fs::perms::owner_all);
    const pid_t kind = ::fork();
    if (kind == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(99);
        }
        Dateipaar dateien(b.string(), Dateiformat{});
        ::_exit(dateien.anhaengen(kugZeile, abgabenZeile, true) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    fs::permissions(a, fs::perms::all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ganzeDatei(b / "KUG.txt"), kugVorher + kugZeile);
    EXPECT_EQ(ganzeDatei(b / "ABGABEN.txt"), abgabenVorher + abgabenZeile);
    EXPECT_FALSE(protokollDa(b));
}

// ---- After a crash, another program appended a line by hand: it stays, and the files are
// refused until they are put right ---------------------------------------------------------------

class HandAngehaengt : public DateipaarTest, public testing::WithParamInterface<Beispieldatei> {};

TEST_P(HandAngehaengt, LineAppendedByHandAfterACrashIsKeptAndTheFilesRefused) {
    const Beispieldatei hand = GetParam();
    beispielVorhanden();
    const Stand vorher = stand();
    absturzImAbgabenZeile(ordner.pfad());
    std::ofstream(pfad(hand), std::ios::binary | std::ios::app) << fremdeZeile;
    const Stand vonHand = stand();

    for (int versuch = 0; versuch < 2; ++versuch) {
        const std::optional<Anhangfehler> fehler = anhaengen();
        ASSERT_TRUE(fehler.has_value());
        EXPECT_EQ(fehler->art, Art::unbeweisbar);
        EXPECT_EQ(fehler->datei, hand);
        EXPECT_EQ(stand(), vonHand) << "nothing cut, nothing written";
        EXPECT_TRUE(protokollUebrig());
    }
    // Put right by hand (the torn block and the hand's line removed): the next export repairs
    // what is left and writes.
    ordner.schreiben("KUG.txt", vorher.kug);
    ordner.schreiben("ABGABEN.txt", vorher.abgaben);
    ASSERT_EQ(anhaengen(), std::nullopt);
    EXPECT_EQ(stand(), nachExport(vorher));
    EXPECT_FALSE(protokollUebrig());
}

// KUG.txt took its whole row before the crash, ABGABEN.txt a part of it.
INSTANTIATE_TEST_SUITE_P(Dateipaar, HandAngehaengt, testing::Values(kug, abgaben),
                         [](const testing::TestParamInfo<Beispieldatei>& p) {
                             return std::string(p.param == kug ? "BehindTheWholeKugRow"
                                                               : "BehindTheTornAbgabenRow");
                         });

// ---- A batch killed at every step of its blocks: the next writer leaves whole blocks only -----

enum class Schritt {
    vorDemProtokoll, // before the block's record is written
    vorKug,          // the record written, before KUG.txt's bytes
    inKug,           // KUG.txt's bytes up to a page boundary
    vorAbgaben,      // KUG.txt's block whole, before ABGABEN.txt's
    inAbgaben,       // ABGABEN.txt's bytes up to a page boundary
    nachDemBlock,    // both files took the block
};

struct Stapelabsturzfall {
    const char* name;
    int block; // the block (0, 1, 2) during which the batch is killed
    Schritt schritt;
    int ganzeBloecke; // how many blocks both files keep
};

void PrintTo(const Stapelabsturzfall& f, std::ostream* os) {
    *os << f.name;
}

// Stops the process at one step of one block, as kill -9 would.
class Abbrecher : public Testzugriffe {
public:
    Abbrecher(int block, Schritt schritt) : block_(block), schritt_(schritt) {}
    int jetzt = 0; // the block being appended

    int protokollSetzen(Beispieldatei datei, int fd, std::string_view text) override {
        if (am(Schritt::vorDemProtokoll) && datei == kug) {
            ::_exit(0);
        }
        return Testzugriffe::protokollSetzen(datei, fd, text);
    }
    ssize_t schreiben(Beispieldatei datei, int fd, const char* daten, std::size_t laenge) override {
        if (am(datei == kug ? Schritt::vorKug : Schritt::vorAbgaben)) {
            ::_exit(0);
        }
        if (am(datei == kug ? Schritt::inKug : Schritt::inAbgaben)) {
            struct stat info {};
            ::fstat(fd, &info);
            const auto bisSeite = static_cast<std::size_t>(4096 - info.st_size % 4096);
            if (laenge <= bisSeite ||
                ::write(fd, daten, bisSeite) != static_cast<ssize_t>(bisSeite)) {
                ::_exit(2); // the block must cross a page boundary
            }
            ::_exit(0);
        }
        const ssize_t n = Testzugriffe::schreiben(datei, fd, daten, laenge);
        if (am(Schritt::nachDemBlock) && datei == abgaben) {
            ::_exit(0);
        }
        return n;
    }

private:
    bool am(Schritt s) const { return jetzt == block_ && schritt_ == s; }
    int block_;
    Schritt schritt_;
};

class Stapelabsturz : public DateipaarTest,
                      public testing::WithParamInterface<Stapelabsturzfall> {};

TEST_P(Stapelabsturz, NextWriterLeavesWholeBlocksOnly) {
    const Stapelabsturzfall& fall = GetParam();
    beispielVorhanden();
    const Stand vorher = stand();
    // Blocks of two pages and more, so that a write can be stopped inside them.
    std::string kugBlock;
    std::string abgabenBlock;
    for (int i = 0; i < 100; ++i) {
        kugBlock += kugZeile;
        abgabenBlock += abgabenZeile;
    }
    const pid_t kind = ::fork();
    if (kind == 0) {
        Abbrecher zugriffe(fall.block, fall.schritt);
        Dateipaar dateien(ordner.pfad().string(), Dateiformat{}, zugriffe);
        for (zugriffe.jetzt = 0; zugriffe.jetzt < 3; ++zugriffe.jetzt) {
            if (dateien.anhaengen(kugBlock, abgabenBlock, false)) {
                ::_exit(3);
            }
        }
        ::_exit(1);
    }
    int status = 1;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the stop did not happen";

    Dateipaar dateien(ordner.pfad().string(), Dateiformat{});
    ASSERT_EQ(dateien.anhaengen(kugZeile, abgabenZeile, true), std::nullopt);
    Stand erwartet = vorher;
    for (int i = 0; i < fall.ganzeBloecke; ++i) {
        erwartet.kug += kugBlock;
        erwartet.abgaben += abgabenBlock;
    }
    EXPECT_EQ(stand(), nachExport(erwartet));
    EXPECT_FALSE(protokollUebrig());
}

INSTANTIATE_TEST_SUITE_P(
    Dateipaar, Stapelabsturz,
    testing::Values(Stapelabsturzfall{"FirstBlockBeforeItsRecord", 0, Schritt::vorDemProtokoll, 0},
                    Stapelabsturzfall{"FirstBlockBeforeKug", 0, Schritt::vorKug, 0},
                    Stapelabsturzfall{"FirstBlockInKug", 0, Schritt::inKug, 0},
                    Stapelabsturzfall{"FirstBlockBeforeAbgaben", 0, Schritt::vorAbgaben, 0},
                    Stapelabsturzfall{"FirstBlockInAbgaben", 0, Schritt::inAbgaben, 0},
                    Stapelabsturzfall{"AfterTheFirstBlock", 0, Schritt::nachDemBlock, 1},
                    Stapelabsturzfall{"SecondBlockBeforeItsRecord", 1, Schritt::vorDemProtokoll, 1},
                    Stapelabsturzfall{"SecondBlockBeforeKug", 1, Schritt::vorKug, 1},
                    Stapelabsturzfall{"SecondBlockInKug", 1, Schritt::inKug, 1},
                    Stapelabsturzfall{"SecondBlockBeforeAbgaben", 1, Schritt::vorAbgaben, 1},
                    Stapelabsturzfall{"SecondBlockInAbgaben", 1, Schritt::inAbgaben, 1},
                    Stapelabsturzfall{"AfterTheSecondBlock", 1, Schritt::nachDemBlock, 2},
                    Stapelabsturzfall{"LastBlockInAbgaben", 2, Schritt::inAbgaben, 2}),
    Zeilenname{});

// A's KUG.txt and B's ABGABEN.txt lie in X, A's ABGABEN.txt and B's KUG.txt in Y: each writer
// needs both folders' locks. Taken in the order of each one's own files, A would hold X waiting
// for Y while B held Y waiting for X, until both timed out. In the one order for all, a writer
// that waits for Y held elsewhere holds X or not whether it came through A or through B.
TEST(DateipaarVerweise, CrossedLinksTakeTheLocksInOneOrder) {
    Testordner wurzel;
    const fs::path x = wurzel.pfad() / "X";
    const fs::path y = wurzel.pfad() / "Y";
    const fs::path a = wurzel.pfad() / "A";
    const fs::path b = wurzel.pfad() / "B";
    for (const fs::path& ordner : {x, y, a, b}) {
        fs::create_directory(ordner);
    }
    fs::create_symlink(x / "KUG.txt", a / "KUG.txt");
    fs::create_symlink(y / "ABGABEN.txt", a / "ABGABEN.txt");
    fs::create_symlink(y / "KUG.txt", b / "KUG.txt");
    fs::create_symlink(x / "ABGABEN.txt", b / "ABGABEN.txt");
    for (const fs::path& ordner : {x, y}) {
        std::ofstream(ordner / "KUG.txt", std::ios::binary) << kugKopfzeile1252;
        std::ofstream(ordner / "ABGABEN.txt", std::ios::binary) << abgabenKopfzeile1252;
    }
    Testzugriffe zugriffe;
    // Long enough that the writer is still waiting when the test looks after 200 ms.
    zugriffe.frist = std::chrono::seconds(5);
    // Holds Y, starts a writer that needs both folders, and then tries X without waiting. If X is
    // refused, the writer took it before it came to wait for Y. Closing both descriptors lets the
    // writer finish.
    const auto haeltX = [&](const fs::path& ordner) {
        const int yFd = ::open(y.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        EXPECT_EQ(::flock(yFd, LOCK_EX), 0);
        std::optional<Anhangfehler> fehler;
        std::thread schreiber([&] {
            fehler = Dateipaar(ordner.string(), Dateiformat{}, zugriffe)
                         .anhaengen(kugZeile, abgabenZeile, false);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const int xFd = ::open(x.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool frei = ::flock(xFd, LOCK_EX | LOCK_NB) == 0;
        ::close(xFd);
        ::close(yFd);
        // The thread fills fehler, so it may be read only after the join.
        schreiber.join();
        EXPECT_EQ(fehler, std::nullopt) << ordner;
        return !frei;
    };
    // Does not demand which folder comes first, only that the answer is the same through A and
    // through B.
    EXPECT_EQ(haeltX(a), haeltX(b));
    for (const fs::path& ordner : {x, y}) {
        // The writer through A adds to KUG.txt in X and ABGABEN.txt in Y, the one through B to the
        // other two. So each of the four files ends with exactly one new row.
        EXPECT_EQ(ganzeDatei(ordner / "KUG.txt"), kugKopfzeile1252 + kugZeile);
        EXPECT_EQ(ganzeDatei(ordner / "ABGABEN.txt"), abgabenKopfzeile1252 + abgabenZeile);
    }
}

// Sets or clears the append-only flag (chattr +a); false where the file system or the rights
// do not allow it.
bool nurAnhaengen(const fs::path& pfad, bool an) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    bool gesetzt = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (gesetzt) {
        // The flags are read first and written back with one bit changed, so that the file's other
        // flags are kept.
        flags = an ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
        gesetzt = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return gesetzt;
}

// The same on a real append-only KUG.txt, where the test may set the flag.
TEST_F(DateipaarTest, RepairOnAnAppendOnlyFileKeepsTheRecordUntilTheFlagIsGone) {
    beispielVorhanden();
    const Stand vorher = stand();
    absturzImAbgabenZeile(ordner.pfad());
    const Stand abgestuerzt = stand();
    if (!nurAnhaengen(pfad(kug), true)) {
        GTEST_SKIP() << "the append-only flag cannot be set here (not root, or not ext4/xfs/…)";
    }
    const std::optional<Anhangfehler> fehler = anhaengen();
    // Cleared before the checks: a failing ASSERT would leave the test, and a file with this flag
    // cannot be deleted with its folder.
    nurAnhaengen(pfad(kug), false);
    ASSERT_TRUE(fehler.has_value());
    EXPECT_EQ(fehler->art, Art::unfertig);
    EXPECT_EQ(fehler->datei, kug);
    // The system refuses to shorten an append-only file with EPERM, even for root.
    EXPECT_EQ(fehler->fehlernummer, EPERM);
    EXPECT_EQ(stand().kug, abgestuerzt.kug);
    EXPECT_TRUE(protokollUebrig());

    ASSERT_EQ(anhaengen(), std::nullopt);
    EXPECT_EQ(stand(), nachExport(vorher));
    EXPECT_FALSE(protokollUebrig());
}

// ---- A real full disk: a small tmpfs, where the system lets a test mount one ------------------

// In a child of its own mount namespace (and user namespace, when not root): 0 when the append
// failed and both files stayed as they were, 77 when no tmpfs can be mounted, else the check
// that failed.
int aufVollemTmpfs(const fs::path& ordner) {
    if (!tmpfsEinhaengen(ordner, "size=64k")) {
        return 77;
    }
    // KUG.txt ends 48 bytes short of a page, so the row is torn by the full disk.
    const std::string alt = std::string(4046, 'k') + "\r\n";
    std::ofstream(ordner / "KUG.txt", std::ios::binary) << alt;
    std::ofstream(ordner / "ABGABEN.txt", std::ios::binary) << "alt\r\n";
    {
        std::ofstream fuellung(ordner / "fuellung", std::ios::binary);
        const std::string block(4096, 'f');
        // Fills the rest of the 64 KiB block by block. The flush makes a lack of space show at
        // once as a stream error; the next write then fails and ends the loop.
        while (fuellung.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            fuellung.flush();
        }
    }
    Dateipaar dateien(ordner.string(), Dateiformat{});
    const auto fehler = dateien.anhaengen(kugZeile, abgabenZeile, true);
    // Three things count as wrong here: no error at all, an error of another kind, or one that
    // reports a remaining part.
    if (!fehler || fehler->art != Art::schreiben || fehler->rest) {
        return 1;
    }
    if (ganzeDatei(ordner / "KUG.txt") != alt || ganzeDatei(ordner / "ABGABEN.txt") != "alt\r\n") {
        return 2;
    }
    fs::remove(ordner / "fuellung");
    // The same Dateipaar object is used again, so this also checks that a failed append leaves it
    // usable.
    if (dateien.anhaengen(kugZeile, abgabenZeile, true) ||
        ganzeDatei(ordner / "KUG.txt") != alt + kugZeile) {
        return 3;
    }
    return 0;
}

TEST_F(DateipaarTest, FullTmpfsLeavesBothFilesAsTheyWere) {
    // The mount is made in the child's own namespace, so the test process never sees it and it
    // vanishes with the child. That is why the files are checked in the child and only a number
    // comes back.
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::_exit(aufVollemTmpfs(ordner.pfad()));
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no tmpfs can be mounted here; the seam's full disk covers the case";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no write failure reported, 2: bytes changed, "
                                         "3: next export after freeing space failed";
}

} // namespace
