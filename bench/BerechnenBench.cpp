#include "berechnung/Berechnung.h"

#include <benchmark/benchmark.h>

using namespace brivano;

namespace {

// One whole calculation on the texts of the fields, as every keystroke in the gross field
// runs it: two allowance-engine calls and two wage-tax runs.
void BM_BERECHNEN(benchmark::State& state) {
    Steuereinstellungen e;
    e.Steuerklasse = "3";
    e.Kindfrei = "0";
    e.Kirche = "0";
    Rechnung r;
    r.Bruttomonatsentgelt = "2500";
    r.Stundenreduktion = "5";
    Abgaben a;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BERECHNEN(r, e, false, a));
        benchmark::ClobberMemory();
    }
    state.counters["vollstaendig"] = r.vollstaendig ? 1 : 0;
}
BENCHMARK(BM_BERECHNEN);

} // namespace
