#include "app/Form1.h"
#include "beispiel/Eingabe.h"
#include "belegschaft/Belegschaft.h"
#include "belegschaft/fenster/Belegschaftsfenster.h"
#include "belegschaft/fenster/frmBelegschaft.h"
#include "tabelle/Tabellenleser.h"
#include "tests/tabelle/Testmappe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace brivano;

namespace {

// The varied rows of the batch benchmark (rechner_bench) as a workbook a spreadsheet program
// saves: 100,000 employees of seven columns.
QString belegschaftsmappe(const QTemporaryDir& ordner, int zeilen) {
    Testblatt blatt{{Text{"name"}, Text{"brutto"}, Text{"stundenreduktion"}, Text{"steuerklasse"},
                     Text{"kinderfreibetrag"}, Text{"kirchensteuer"}, Text{"einmalzahlung"}}};
    // The remainders vary the rows yet give the same workbook in every run. Row i = 150: gross 800
    // + 5550 % 5200 + 0.50 = 1150.50, reduction 150 % 36 = 6, class 1, then 1.5, 9 and 1500.
    for (int i = 0; i < zeilen; ++i) {
        blatt.push_back({Text{"MA" + std::to_string(i)},
                         Zahl{800 + (i * 37) % 5200 + (i % 100) / 100.0}, Zahl{double(i % 36)},
                         Zahl{double(1 + i % 6)}, Zahl{i % 3 == 0 ? 1.5 : 0},
                         Zahl{i % 2 == 0 ? 9.0 : 0}, Zahl{i % 10 == 0 ? 1500.0 : 0}});
    }
    const QString pfad = ordner.filePath("belegschaft.xlsx");
    testmappeSchreiben(pfad.toStdString(), {{"Tabelle1", blatt}});
    return pfad;
}

double spitzeMiB() {
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    // Linux gives ru_maxrss in KiB. It is the peak of the whole process so far, so writing the
    // workbook counts as well.
    return static_cast<double>(nutzung.ru_maxrss) / 1024;
}

// From the main window built and the file named at start to the list computed, its count in
// the status line: what `brivano DATEI` does after Qt started.
void BM_BelegschaftOeffnen(benchmark::State& state) {
    QTemporaryDir ordner;
    const QString pfad = belegschaftsmappe(ordner, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Form1 form;
        form.show();
        frmBelegschaft* fenster = form.belegschaftsfenster().oeffnen(pfad);
        while (!fenster->fertig()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        benchmark::DoNotOptimize(fenster->modell()->rowCount());
    }
    state.counters["Spitze_MiB"] = spitzeMiB();
}

// What the window waits for, without it: the same file read (as its reading thread does), and
// read and computed on every core (as its computation then does). The rest of the time from
// start to list is the window's own.
void BM_BelegschaftOhneFenster(benchmark::State& state) {
    QTemporaryDir ordner;
    const std::string pfad =
        belegschaftsmappe(ordner, static_cast<int>(state.range(0))).toStdString();
    const bool rechnen = state.range(1) != 0;
    const auto kerne = static_cast<std::size_t>(std::max(1u, std::thread::hardware_concurrency()));
    for (auto _ : state) {
        belegschaft::Belegschaftsdatei datei =
            belegschaft::belegschaftLesen(tabelle::dateiLesen(pfad));
        if (rechnen) {
            belegschaft::Spaltenzuordnung spalten = belegschaft::spaltenZuordnen(datei.kopf);
            belegschaft::Belegschaft liste(std::move(datei), std::move(spalten), startzustand());
            std::atomic<bool> abbrechen{false};
            std::atomic<std::size_t> fertig{0};
            liste.rechnen(kerne, abbrechen, fertig);
            benchmark::DoNotOptimize(liste.summen());
        } else {
            benchmark::DoNotOptimize(datei.kopf);
        }
    }
}

// One paint of the rows on screen, anywhere in the list: scrolling must not stall.
void BM_SichtbareZeilenZeichnen(benchmark::State& state) {
    QTemporaryDir ordner;
    const QString pfad = belegschaftsmappe(ordner, static_cast<int>(state.range(0)));
    Form1 form;
    form.show();
    frmBelegschaft* fenster = form.belegschaftsfenster().oeffnen(pfad);
    while (!fenster->fertig()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    fenster->resize(1366, 768);
    QTableView* tabelle = fenster->tabelle();
    QImage bild(tabelle->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* leiste = tabelle->verticalScrollBar();
    int schritt = 0;
    for (auto _ : state) {
        leiste->setValue((schritt++ * 7919) % std::max(1, leiste->maximum()));
        tabelle->viewport()->render(&bild);
    }
}

} // namespace

BENCHMARK(BM_BelegschaftOeffnen)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BelegschaftOhneFenster)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SichtbareZeilenZeichnen)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Has to come before the QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
