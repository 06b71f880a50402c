#include "befehlszeile/Tabellenstapel.h"
#include "tabelle/Beispielmappe.h"
#include "tabelle/Tabellenleser.h"
#include "tests/support/Testordner.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int zeilen = 100000;

// A workforce of 100,000 rows and 7 columns as a clerk's spreadsheet program saves it: shared
// strings for the names, numbers as numbers; or, with `inlineTexte`, the texts inline as the
// program's own workbooks hold them (constant memory). Written by a child process, so that the
// memory libxlsxwriter takes for it does not count as the reader's.
void belegschaftSchreiben(const std::string& pfad, bool inlineTexte) {
    const pid_t kind = ::fork();
    if (kind == 0) {
        lxw_workbook_options optionen{};
        optionen.constant_memory = inlineTexte ? LXW_TRUE : LXW_FALSE;
        lxw_workbook* mappe = workbook_new_opt(pfad.c_str(), &optionen);
        lxw_worksheet* blatt = workbook_add_worksheet(mappe, "Belegschaft");
        const char* kopf[] = {"name",         "brutto",           "stundenreduktion",
                              "steuerklasse", "kinderfreibetrag", "kirchensteuer",
                              "einmalzahlung"};
        for (lxw_col_t s = 0; s < 7; ++s) {
            worksheet_write_string(blatt, 0, s, kopf[s], nullptr);
        }
        for (int i = 0; i < zeilen; ++i) {
            const auto z = static_cast<lxw_row_t>(i + 1);
            worksheet_write_string(blatt, z, 0, ("MA" + std::to_string(i)).c_str(), nullptr);
            worksheet_write_number(blatt, z, 1, 800 + (i * 37) % 5200 + (i % 100) / 100.0, nullptr);
            worksheet_write_number(blatt, z, 2, i % 36, nullptr);
            worksheet_write_number(blatt, z, 3, 1 + i % 6, nullptr);
            worksheet_write_number(blatt, z, 4, i % 3 == 0 ? 1.5 : 0, nullptr);
            worksheet_write_number(blatt, z, 5, i % 2 == 0 ? 9 : 0, nullptr);
            worksheet_write_number(blatt, z, 6, i % 10 == 0 ? 1500 : 0, nullptr);
        }
        ::_exit(workbook_close(mappe) == LXW_NO_ERROR ? 0 : 1);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
}

// A line of /proc/self/status in MiB ("VmRSS:", "VmHWM:").
double statuswert(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile)) {
        if (zeile.starts_with(name)) {
            return std::stod(zeile.substr(name.size())) / 1024.0;
        }
    }
    return 0;
}

// How much memory `lauf` takes at its peak beyond what the process held before, in MiB: the
// peak is set back to the present (clear_refs 5) and read again afterwards.
template <class Lauf> double spitzeZusaetzlich(Lauf lauf) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const double vorher = statuswert("VmRSS:");
    lauf();
    return statuswert("VmHWM:") - vorher;
}

// Reading the rows of the sheet: the whole road of --stapel up to the batch's lines; the
// texts shared (inline:0) or inline (inline:1).
void BM_XlsxLesen(benchmark::State& state) {
    Testordner ordner;
    const std::string pfad = (ordner.pfad() / "belegschaft.xlsx").string();
    belegschaftSchreiben(pfad, state.range(0) != 0);
    std::size_t bytes = 0;
    // Measured first, before the timed runs leave freed memory behind.
    state.counters["zusaetzlich_MiB"] = spitzeZusaetzlich([&] {
        benchmark::DoNotOptimize(
            brivano::befehlszeile::tabelleAlsStapel(pfad, "", "belegschaft.xlsx").size());
    });
    for (auto _ : state) {
        const std::string stapel =
            brivano::befehlszeile::tabelleAlsStapel(pfad, "", "belegschaft.xlsx");
        bytes = stapel.size();
        benchmark::DoNotOptimize(stapel.data());
    }
    state.counters["zeilen"] = zeilen;
    state.counters["datei_KiB"] = static_cast<double>(std::filesystem::file_size(pfad)) / 1024.0;
    state.counters["stapel_KiB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_XlsxLesen)
    ->ArgName("inline")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// KUG.txt and ABGABEN.txt of 100,000 examples, as a batch hands its lines on.
std::string kugZeilen() {
    std::string text;
    for (int i = 0; i < zeilen; ++i) {
        text += "MA" + std::to_string(i) + "\t2143\t1\t0,5\t9\t15,5\t0\t0\t0\t0\tnein\t35\t" +
                std::to_string(1000 + i % 900) + "," + std::to_string(10 + i % 90) +
                "\t25\t2142,85\t1354,2\t246,96\t1601,16\t138,36\n";
    }
    return text;
}

std::string abgabenZeilen() {
    std::string text;
    for (int i = 0; i < zeilen; ++i) {
        text += "MA" + std::to_string(i) + "\t2143\t1354,2\t" + std::to_string(100 + i % 300) +
                ",66\t16,04\t26,25\t213,23\t185,37\t26,25\t30\n";
    }
    return text;
}

void BM_MappeSchreiben(benchmark::State& state) {
    Testordner ordner;
    const std::string ziel = (ordner.pfad() / "beispiele.xlsx").string();
    const std::string kug = kugZeilen();
    const std::string abgaben = abgabenZeilen();
    const auto schreiben = [&] {
        brivano::tabelle::Beispielmappe mappe(ziel);
        mappe.zeilen(brivano::Beispieldatei::kug, kug, brivano::tabelle::Zeichensatz::utf8);
        mappe.zeilen(brivano::Beispieldatei::abgaben, abgaben, brivano::tabelle::Zeichensatz::utf8);
        mappe.abschliessen();
    };
    state.counters["zusaetzlich_MiB"] = spitzeZusaetzlich(schreiben);
    for (auto _ : state) {
        schreiben();
    }
    state.counters["zeilen"] = zeilen;
    state.counters["mappe_KiB"] = static_cast<double>(std::filesystem::file_size(ziel)) / 1024.0;
}
BENCHMARK(BM_MappeSchreiben)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
