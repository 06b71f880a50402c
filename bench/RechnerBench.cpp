#include "Beispielstapel.h"
#include "befehlszeile/Stapel.h"
#include "befehlszeile/Zeilenausgabe.h"
#include "beispiel/Eingabe.h"
#include "tests/support/Testordner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

using namespace brivano;
using namespace brivano::befehlszeile;

namespace {

// Stands for stdout: counts the bytes and drops them, so that the figure is the program's and
// not that of a growing string.
class Zaehlpuffer : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += static_cast<std::size_t>(n);
        return n;
    }
    int_type overflow(int_type c) override {
        ++bytes;
        return c;
    }
};

void BM_Stapel(benchmark::State& state) {
    const int zeilen = static_cast<int>(state.range(0));
    const auto threads = static_cast<std::size_t>(state.range(1));
    const std::string stapel = beispielstapel(zeilen);
    const Beispieleingabe basis = startzustand();
    Zeilenwahl wahl;
    wahl.standardausgabe = Beispieldatei::kug;
    for (auto _ : state) {
        std::istringstream ein(stapel);
        Zaehlpuffer puffer;
        std::ostream aus(&puffer);
        std::ostringstream fehler;
        const Stapelbilanz bilanz =
            stapelRechnen(ein, "bench", basis, wahl, threads, 2, aus, fehler);
        benchmark::DoNotOptimize(puffer.bytes);
        if (bilanz.gescheitert != 0) {
            state.SkipWithError("a line of the generated batch failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * zeilen);
}
// On one thread, as --threads 1, and on one per core, as by default; wall-clock time, since the
// workers' time is not the calling thread's.
const auto kerne = static_cast<std::int64_t>(std::max(1u, std::thread::hardware_concurrency()));

BENCHMARK(BM_Stapel)
    ->ArgNames({"zeilen", "threads"})
    ->Args({100000, 1})
    ->Args({100000, kerne})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same batch appended to KUG.txt and ABGABEN.txt in Windows-1252, as for the program's
// own files: both records of every example, header lines and file output included.
void BM_StapelDateien(benchmark::State& state) {
    const int zeilen = static_cast<int>(state.range(0));
    const auto threads = static_cast<std::size_t>(state.range(1));
    const std::string stapel = beispielstapel(zeilen);
    const Beispieleingabe basis = startzustand();
    // A folder of this run's own, so that two runs at once do not append to each other's files.
    const Testordner eigener;
    const std::filesystem::path& ordner = eigener.pfad();
    Zeilenwahl wahl;
    wahl.ordner = ordner.string();
    wahl.windows1252 = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
        state.ResumeTiming();
        std::istringstream ein(stapel);
        std::ostringstream fehler;
        const Stapelbilanz bilanz =
            stapelRechnen(ein, "bench", basis, wahl, threads, 2, std::cout, fehler);
        if (bilanz.gescheitert != 0) {
            state.SkipWithError("a line of the generated batch failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * zeilen);
}
BENCHMARK(BM_StapelDateien)
    ->ArgNames({"zeilen", "threads"})
    ->Args({100000, 1})
    ->Args({100000, kerne})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
