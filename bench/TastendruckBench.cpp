#include "app/Form1.h"
#include "details/frmDetails.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace brivano;

namespace {

// One keystroke in the gross field, as a user types: a key at the end, then Backspace, so that
// every iteration handles one change of the text and one whole calculation. From `text`, the
// key `taste` either keeps the scale of the chart (a last decimal: 3000,5 and 3000,) or moves
// it (a fifth digit: 3000 and 30005), which lays out the chart's axis anew.
void tippen(benchmark::State& state, bool detailsOffen, bool zeichnen, const char* text,
            Qt::Key taste) {
    Form1 form;
    form.show();
    auto* brutto = form.findChild<QLineEdit*>(QStringLiteral("txt_BME_IN"));
    brutto->setText(QString::fromLatin1(text));
    form.findChild<QComboBox*>(QStringLiteral("cmb_Stundendelta"))->setCurrentIndex(10);
    if (detailsOffen) {
        form.findChild<QPushButton*>(QStringLiteral("cmd_Details"))->click();
    }
    auto* details = form.findChild<frmDetails*>();
    QCoreApplication::processEvents();
    brutto->end(false);
    bool anfuegen = false;
    for (auto _ : state) {
        QTest::keyClick(brutto, anfuegen ? taste : Qt::Key_Backspace);
        anfuegen = !anfuegen;
        if (zeichnen) {
            // What the event loop does next: the layout and the repaint the keystroke asked
            // for, of both windows.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    state.counters["Details"] = details != nullptr ? 1 : 0;
}

void BM_Tastendruck(benchmark::State& state) {
    tippen(state, false, false, "3000,5", Qt::Key_5);
}
void BM_TastendruckMitDetails(benchmark::State& state) {
    tippen(state, true, false, "3000,5", Qt::Key_5);
}
void BM_TastendruckMitDetailsNeuerMassstab(benchmark::State& state) {
    tippen(state, true, false, "30005", Qt::Key_5);
}
void BM_TastendruckUndZeichnen(benchmark::State& state) {
    tippen(state, false, true, "3000,5", Qt::Key_5);
}
void BM_TastendruckMitDetailsUndZeichnen(benchmark::State& state) {
    tippen(state, true, true, "3000,5", Qt::Key_5);
}
BENCHMARK(BM_Tastendruck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TastendruckMitDetails)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TastendruckMitDetailsNeuerMassstab)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TastendruckUndZeichnen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TastendruckMitDetailsUndZeichnen)->Unit(benchmark::kMicrosecond);

} // namespace

// The windows need an application; without a display they draw offscreen.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
