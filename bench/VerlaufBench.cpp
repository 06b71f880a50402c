#include "berechnung/Details.h"
#include "tests/support/Musterrechnung.h"

#include <benchmark/benchmark.h>

using namespace brivano;

namespace {

// The settings of the README's example: class I, church tax 9 %.
using musterrechnung::einstellungen;

Rechnung vierzigStunden() {
    Rechnung r;
    r.Stunden35 = false;
    r.Bruttomonatsentgelt = "3000";
    r.Stundenreduktion = "10";
    r.Reststunden = 30;
    return r;
}

// The series over all 41 hours cuts of 40 regular hours, as the details window recomputes it
// on every keystroke.
void BM_Verlauf41(benchmark::State& state) {
    const Steuereinstellungen e = einstellungen();
    const Rechnung r = vierzigStunden();
    for (auto _ : state) {
        auto verlauf = verlaufErmitteln(r, e, false);
        benchmark::DoNotOptimize(verlauf.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Verlauf41);

// Everything the details window asks after one calculation: both runs' table, the allowance
// lines and the series.
void BM_Details(benchmark::State& state) {
    const Steuereinstellungen e = einstellungen();
    Rechnung r = vierzigStunden();
    Abgaben a;
    const Rechenstand stand = BERECHNEN(r, e, false, a);
    for (auto _ : state) {
        Details d = detailsErmitteln(r, stand, e, false);
        benchmark::DoNotOptimize(d.verlauf.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Details);

} // namespace
