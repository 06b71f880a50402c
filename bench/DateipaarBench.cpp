// One block of a batch into a folder: the appender's anhaengen (locks, a look at both names, the
// crash record, the two writes) beside the two writes alone, with blocks of a batch's size
// (256 KiB of KUG.txt rows and the ABGABEN.txt rows of the same examples). The difference is
// what the appender costs a block beyond its I/O floor.
#include "export/Dateipaar.h"

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Bloecke {
    std::string kug;
    std::string abgaben;
    Bloecke() {
        const std::string kugZeile =
            "MA123456\t2143\t1\t0\t9\t15,5\t0\t0\t0\t0\tnein\t35\t1739,52\t25\t"
            "2142,85\t1354,2\t246,96\t1601,16\t138,36\r\n";
        const std::string abgabenZeile =
            "MA123456\t2143\t1354,2\t291,66\t16,04\t26,25\t213,23\t185,37\t26,25\t30\r\n";
        while (kug.size() < (1 << 18)) {
            kug += kugZeile;
            abgaben += abgabenZeile;
        }
    }
};

const Bloecke bloecke;

// A folder of its own, emptied every few hundred blocks so that the files stay small.
class Ordner {
public:
    Ordner() : pfad_(fs::temp_directory_path() / ("brivano-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(pfad_);
        fs::create_directories(pfad_);
    }
    ~Ordner() { fs::remove_all(pfad_); }
    const fs::path& pfad() const { return pfad_; }
    void leeren() const {
        for (const char* name : {"KUG.txt", "ABGABEN.txt"}) {
            if (::truncate((pfad_ / name).c_str(), 0) != 0) {
                std::abort();
            }
        }
    }

private:
    fs::path pfad_;
};

void schreiben(int fd, const std::string& text) {
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        std::abort();
    }
}

void ZweiWrites(benchmark::State& state) {
    const Ordner ordner;
    const int kug =
        ::open((ordner.pfad() / "KUG.txt").c_str(), O_WRONLY | O_APPEND | O_CREAT, 0666);
    const int abgaben =
        ::open((ordner.pfad() / "ABGABEN.txt").c_str(), O_WRONLY | O_APPEND | O_CREAT, 0666);
    long n = 0;
    for (auto _ : state) {
        schreiben(kug, bloecke.kug);
        schreiben(abgaben, bloecke.abgaben);
        if (++n % 256 == 0) {
            state.PauseTiming();
            ordner.leeren();
            state.ResumeTiming();
        }
    }
    ::close(kug);
    ::close(abgaben);
}
BENCHMARK(ZweiWrites)->Unit(benchmark::kMicrosecond);

void Dateipaarblock(benchmark::State& state) {
    const Ordner ordner;
    brivano::Dateipaar dateien(ordner.pfad().string(), brivano::Dateiformat{});
    long n = 0;
    for (auto _ : state) {
        if (dateien.anhaengen(bloecke.kug, bloecke.abgaben, false)) {
            state.SkipWithError("anhaengen failed");
            break;
        }
        if (++n % 256 == 0) {
            state.PauseTiming();
            ordner.leeren();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(Dateipaarblock)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
