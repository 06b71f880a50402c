/*
 * Times KUG_Satz and Nettolohn apart from the whole calculation, both on the same sample settings.
 * What they need from the settings is read once before the loop and stays out of the measured
 * time.
 */
#include "berechnung/Berechnung.h"
#include "engines/kug/KUG_Satz.h"
#include "engines/lohnsteuer/Nettolohn.h"
#include "tests/support/Musterrechnung.h"
#include "zahltext/Zahltext.h"

#include <benchmark/benchmark.h>

using namespace brivano;

namespace {

// The settings of the README's example: class I, church tax 9 %.
using musterrechnung::einstellungen;

void BM_KUG_Satz(benchmark::State& state) {
    const KUG_Merkmale merkmale = kugMerkmaleLesen(einstellungen());
    for (auto _ : state) {
        // The text is converted inside the loop, so textZuZahl counts towards the time.
        benchmark::DoNotOptimize(KUG_Satz(textZuZahl("2142,85714285714"), merkmale, false));
    }
}
BENCHMARK(BM_KUG_Satz);

void BM_Nettolohn(benchmark::State& state) {
    auto e = einstellungen();
    // Has to precede laufwerteLesen, which takes its values from these settings.
    if (state.range(0) != 0) {
        e.Einmal = "2000";
        e.Summe_Einmal = "5000";
    }
    const Laufwerte werte = laufwerteLesen(e, false);
    Abgaben a;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nettolohn(3000, werte, e, a));
    }
}
BENCHMARK(BM_Nettolohn)->Arg(0)->ArgName("Einmalzahlung");
BENCHMARK(BM_Nettolohn)->Arg(1)->ArgName("Einmalzahlung");

} // namespace
