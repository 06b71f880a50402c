#include "Beispielstapel.h"
#include "belegschaft/Belegschaft.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>

using namespace brivano;
using namespace brivano::belegschaft;

namespace {

// The batch benchmark's varied rows as a TAB file, from its bytes to every row computed and the
// sums, as the window fills its list.
void BM_Belegschaft(benchmark::State& state) {
    const std::string inhalt = beispielstapel(static_cast<int>(state.range(0)));
    const auto threads = static_cast<std::size_t>(state.range(1));
    for (auto _ : state) {
        Belegschaftsdatei datei = belegschaftLesen(inhalt);
        Spaltenzuordnung spalten = spaltenZuordnen(datei.kopf);
        Belegschaft liste(std::move(datei), std::move(spalten), startzustand());
        std::atomic<bool> abbrechen{false};
        std::atomic<std::size_t> fertig{0};
        liste.rechnen(threads, abbrechen, fertig);
        benchmark::DoNotOptimize(liste.summen());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

const auto kerne = static_cast<long>(std::max(1u, std::thread::hardware_concurrency()));

} // namespace

BENCHMARK(BM_Belegschaft)
    ->Args({100000, 1})
    ->Args({100000, kerne})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
