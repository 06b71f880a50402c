#include "belegschaft/Belegschaft.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>

using namespace brivano;
using namespace brivano::belegschaft;

namespace {

// The varied rows of the batch benchmark (rechner_bench), as a TAB file.
std::string belegschaftsdatei(int zeilen) {
    std::string text = "name\tbrutto\tstundenreduktion\tsteuerklasse\tkinderfreibetrag\t"
                       "kirchensteuer\teinmalzahlung\n";
    for (int i = 0; i < zeilen; ++i) {
        text += "MA" + std::to_string(i) + '\t' + std::to_string(800 + (i * 37) % 5200) + ',' +
                std::to_string(i % 100) + '\t' + std::to_string(i % 36) + '\t' +
                std::to_string(1 + i % 6) + '\t' + (i % 3 == 0 ? "1,5" : "0") + '\t' +
                (i % 2 == 0 ? "9" : "0") + '\t' + (i % 10 == 0 ? "1500" : "0") + '\n';
    }
    return text;
}

// From the file's bytes to every row computed and the sums, as the window fills its list.
void BM_Belegschaft(benchmark::State& state) {
    const std::string inhalt = belegschaftsdatei(static_cast<int>(state.range(0)));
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
