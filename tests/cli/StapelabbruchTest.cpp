// A batch that stops part-way after a lock held too long or memory that ran out: the message
// names the lines that stand in both files, and the files and standard output hold exactly
// those. This program replaces operator new, to let one allocation fail on purpose, so it has
// an executable of its own.

#include "Programmlauf.h"

#include "tests/support/Zeilenname.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

namespace {

// One allocation fails: the first on thread `knappFuer` once the file `beobachtet` holds a byte.
std::atomic<bool> scharf{false};
std::thread::id knappFuer;
char beobachtet[4096];

} // namespace

void* operator new(std::size_t groesse) {
    if (scharf.load(std::memory_order_acquire) && std::this_thread::get_id() == knappFuer) {
        struct stat info {};
        if (::stat(beobachtet, &info) == 0 && info.st_size > 0 && scharf.exchange(false)) {
            throw std::bad_alloc();
        }
    }
    if (void* speicher = std::malloc(groesse == 0 ? 1 : groesse)) {
        return speicher;
    }
    throw std::bad_alloc();
}

// Not inlined, so that the compiler does not take the free() for one of a pointer from new.
[[gnu::noinline]] void operator delete(void* speicher) noexcept {
    std::free(speicher);
}

[[gnu::noinline]] void operator delete(void* speicher, std::size_t) noexcept {
    std::free(speicher);
}

namespace {

namespace fs = std::filesystem;

constexpr int beispiele = 100000;

std::string stapel() {
    std::string text = "name\tbrutto\tstundenreduktion\n";
    for (int n = 0; n < beispiele; ++n) {
        text += "S-" + std::to_string(n) + "\t" + std::to_string(1000 + (n * 37) % 4000) + "," +
                std::to_string(n % 100) + "\t" + std::to_string(n % 20) + "\n";
    }
    return text;
}

std::size_t crlfZeilen(const fs::path& pfad) {
    const std::string text = fs::exists(pfad) ? ganzeDatei(pfad) : "";
    std::size_t zeilen = 0;
    for (std::size_t i = text.find("\r\n"); i != std::string::npos; i = text.find("\r\n", i + 2)) {
        ++zeilen;
    }
    return zeilen;
}

struct Abbruchfall {
    const char* name;
    // Starts the disturbance for a batch into `ordner` run on this thread; returns what ends it.
    std::function<std::function<void()>(const fs::path& ordner)> stoeren;
    const char* grund;    // in the message
    bool standardausgabe; // --tsv kug as well (in this test stdout is a string stream, which
                          // allocates: memory is made short only without it)
};

void PrintTo(const Abbruchfall& f, std::ostream* os) {
    *os << f.name;
}

// Fails the next allocation of this thread once `datei` in the folder holds a byte.
std::function<std::function<void()>(const fs::path&)> speicherKnappNach(const char* datei) {
    return [datei](const fs::path& ordner) {
        const std::string pfad = (ordner / datei).string();
        std::strncpy(beobachtet, pfad.c_str(), sizeof beobachtet - 1);
        knappFuer = std::this_thread::get_id();
        scharf = true;
        return std::function<void()>([] { scharf = false; });
    };
}

class Stapelabbruch : public testing::TestWithParam<Abbruchfall> {};

TEST_P(Stapelabbruch, MessageNamesTheLinesInBothFilesAndTheFilesHoldThose) {
    const Abbruchfall& fall = GetParam();
    Testordner ordner;
    const std::string eingabe = stapel();
    const auto ende = fall.stoeren(ordner.pfad());
    std::vector<std::string> argumente = {
        "--stapel", "-", "--dateien", ordner.pfad().string(), "--windows-1252", "--threads", "1"};
    if (fall.standardausgabe) {
        argumente.insert(argumente.end(), {"--tsv", "kug"});
    }
    const Programmlauf lauf = aufrufen(argumente, eingabe);
    ende();

    EXPECT_EQ(lauf.rc, 3);
    EXPECT_NE(lauf.fehler.find(fall.grund), std::string::npos) << lauf.fehler;
    EXPECT_EQ(lauf.fehler.find("nichts davon geschrieben"), std::string::npos) << lauf.fehler;
    const std::string vorne = "; Zeilen 2 bis ";
    const std::size_t stelle = lauf.fehler.find(vorne);
    ASSERT_NE(stelle, std::string::npos) << lauf.fehler;
    const std::size_t bis = std::stoul(lauf.fehler.substr(stelle + vorne.size()));
    EXPECT_NE(lauf.fehler.find(std::to_string(bis) + " stehen in beiden Dateien; ab Zeile " +
                               std::to_string(bis + 1) + " nichts\n"),
              std::string::npos)
        << lauf.fehler;
    EXPECT_LT(bis, static_cast<std::size_t>(beispiele) + 1) << "the batch stopped part-way";
    // The header and lines 2 to `bis`, in both files; standard output shows no more.
    EXPECT_EQ(crlfZeilen(ordner.pfad() / "KUG.txt"), bis);
    EXPECT_EQ(crlfZeilen(ordner.pfad() / "ABGABEN.txt"), bis);
    EXPECT_EQ(zeilenDer(lauf.aus).size(), fall.standardausgabe ? bis - 1 : 0);
    EXPECT_FALSE(fs::exists(ordner.pfad() / ".brivano-anhang"));
}

INSTANTIATE_TEST_SUITE_P(
    Stapel, Stapelabbruch,
    testing::Values(
        // Another program takes the lock between two blocks and keeps it past the wait.
        Abbruchfall{"LockHeldAfterTheFirstBlock",
                    [](const fs::path& ordner) {
                        auto halten = std::make_shared<std::atomic<bool>>(true);
                        auto sperrer = std::make_shared<std::thread>([ordner, halten] {
                            while (halten->load() && (!fs::exists(ordner / "ABGABEN.txt") ||
                                                      fs::file_size(ordner / "ABGABEN.txt") == 0)) {
                                std::this_thread::sleep_for(std::chrono::microseconds(200));
                            }
                            const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY);
                            ::flock(fd, LOCK_EX);
                            while (halten->load()) {
                                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                            }
                            ::close(fd);
                        });
                        return std::function<void()>([halten, sperrer] {
                            *halten = false;
                            sperrer->join();
                        });
                    },
                    "seit 5 Sekunden von einem anderen Programm gesperrt", true},
        // Memory runs out once the first block stands in both files.
        Abbruchfall{"MemoryRunsOutAfterTheFirstBlock", speicherKnappNach("ABGABEN.txt"),
                    "zu wenig Arbeitsspeicher", false},
        // Memory runs out once KUG.txt took the first block, before ABGABEN.txt has it: the
        // block still goes into both files, or into neither.
        Abbruchfall{"MemoryRunsOutBetweenTheTwoFiles", speicherKnappNach("KUG.txt"),
                    "zu wenig Arbeitsspeicher", false}),
    Zeilenname{});

} // namespace
