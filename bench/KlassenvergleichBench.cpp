#include "berechnung/Klassenvergleich.h"
#include "tests/support/Musterrechnung.h"

#include <benchmark/benchmark.h>

using namespace brivano;

namespace {

// The README's example with a spouse of 3000 €: six classes and the couple's three choices, as
// the details window works them out after every calculation.
void BM_KlassenvergleichMitEhegatte(benchmark::State& state) {
    const Steuereinstellungen e = musterrechnung::einstellungen();
    Rechnung r;
    r.Bruttomonatsentgelt = musterrechnung::brutto;
    r.Stundenreduktion = musterrechnung::stundenreduktion;
    r.Reststunden = 25;
    const Ehegatte ehegatte{"3000", ""};
    for (auto _ : state) {
        Klassenvergleich v = klassenvergleichErmitteln(r, e, false, ehegatte);
        benchmark::DoNotOptimize(v.paare.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KlassenvergleichMitEhegatte);

} // namespace
