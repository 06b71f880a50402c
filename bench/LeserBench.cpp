// The reader over 100,000 rows of 12 columns in each kind of file: .xlsx as a spreadsheet
// program saves it (shared strings, libxlsxwriter), .ods with the cell markup LibreOffice
// writes, CSV and the TAB file; each with the peak memory one read takes beyond what the
// process held before; and expat alone over the two workbooks' sheets.
#include "tabelle/Paket.h"
#include "tabelle/Tabellenleser.h"
#include "tests/support/Testordner.h"
#include "tests/tabelle/Testpaket.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <xlsxwriter.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Data rows without the headings. Each writer puts one heading row on top, so a file holds 100,001
// rows of 12 cells, 1,200,012 in all.
constexpr int zeilen = 100000;
// The column count is also written out as 12 in the markup odsSchreiben starts with; the two must
// change together.
constexpr std::size_t spalten = 12;

// Column order is shared with zeile(): name s heads cell s of every row. A longer list does not
// compile, but a shorter one leaves null pointers at the end, which the writers would take for
// strings.
const std::array<const char*, spalten> kopf = {
    "name",          "brutto",           "regelarbeitszeit", "stundenreduktion",  "gebiet",
    "steuerklasse",  "kinderfreibetrag", "kirchensteuer",    "lohnsteuertabelle", "freibetrag",
    "einmalzahlung", "ueber-23"};

// Row `i`'s cells: a text where `text` says so, else a number.
struct Wert {
    // Decides which of the two values below counts; the other stays empty or 0.
    bool text;
    std::string inhalt;
    double zahl;
};
// Depends on `i` alone, so every format holds the same rows and every run reads the same data. Row
// 7, for example, is MA7 with a gross of 800 + 259 + 0.07 = 1059.07, 35 regular hours, west, class
// 2 and an allowance of 200.
std::array<Wert, spalten> zeile(int i) {
    // The gross stays from 800 to below 6000. The products are taken in int, and the largest,
    // 99,999 * 37, fits easily.
    return {Wert{true, "MA" + std::to_string(i), 0},
            Wert{false, "", 800 + (i * 37) % 5200 + (i % 100) / 100.0},
            Wert{false, "", i % 2 == 0 ? 40.0 : 35.0},
            Wert{false, "", static_cast<double>(i % 30)},
            Wert{true, i % 3 == 0 ? "ost" : "west", 0},
            Wert{false, "", static_cast<double>(1 + i % 6)},
            Wert{false, "", (i % 3) * 0.5},
            Wert{false, "",
                 i % 3 == 0   ? 0.0
                 : i % 3 == 1 ? 8.0
                              : 9.0},
            Wert{true, "allgemein", 0},
            Wert{false, "", static_cast<double>((i % 5) * 100)},
            Wert{false, "", i % 10 == 0 ? 1500.0 : 0.0},
            Wert{true, i % 4 == 0 ? "nein" : "ja", 0}};
}

// Written by a child process, so that the memory libxlsxwriter takes does not count.
void xlsxSchreiben(const std::string& pfad) {
    // The child leaves through _exit, so it neither runs the exit handlers nor flushes the stdio
    // buffers it inherited from the benchmark; workbook_close has finished the file by then.
    const pid_t kind = ::fork();
    if (kind == 0) {
        lxw_workbook* mappe = workbook_new(pfad.c_str());
        lxw_worksheet* blatt = workbook_add_worksheet(mappe, "Belegschaft");
        for (lxw_col_t s = 0; s < spalten; ++s) {
            worksheet_write_string(blatt, 0, s, kopf[s], nullptr);
        }
        for (int i = 0; i < zeilen; ++i) {
            const auto werte = zeile(i);
            for (lxw_col_t s = 0; s < spalten; ++s) {
                // Rows count from 0 and row 0 holds the headings, so example 0 goes to row 1.
                const auto z = static_cast<lxw_row_t>(i + 1);
                if (werte[s].text) {
                    worksheet_write_string(blatt, z, s, werte[s].inhalt.c_str(), nullptr);
                } else {
                    worksheet_write_number(blatt, z, s, werte[s].zahl, nullptr);
                }
            }
        }
        ::_exit(workbook_close(mappe) == LXW_NO_ERROR ? 0 : 1);
    }
    // Waiting makes sure the child has ended, and with it the writing, before the caller opens the
    // file.
    int status = 0;
    ::waitpid(kind, &status, 0);
}

std::string zahltext(double wert) {
    std::array<char, 32> puffer{};
    const auto ende = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert).ptr;
    return std::string(puffer.data(), ende);
}

void odsSchreiben(const std::string& pfad) {
    // The markup is joined without escaping, which holds only as long as headings and texts
    // contain no characters special to XML, such as & or <.
    std::string tabelle = "<table:table table:name=\"Belegschaft\" table:style-name=\"ta1\">"
                          "<table:table-column table:style-name=\"co1\" "
                          "table:number-columns-repeated=\"12\" "
                          "table:default-cell-style-name=\"Default\"/><table:table-row "
                          "table:style-name=\"ro1\">";
    for (const char* name : kopf) {
        tabelle += "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\">"
                   "<text:p>" +
                   std::string(name) + "</text:p></table:table-cell>";
    }
    tabelle += "</table:table-row>";
    for (int i = 0; i < zeilen; ++i) {
        tabelle += "<table:table-row table:style-name=\"ro1\">";
        for (const Wert& w : zeile(i)) {
            if (w.text) {
                tabelle += "<table:table-cell office:value-type=\"string\" calcext:value-type="
                           "\"string\"><text:p>" +
                           w.inhalt + "</text:p></table:table-cell>";
            } else {
                const std::string z = zahltext(w.zahl);
                // A number stands in the cell twice: as the value in the attribute and as the text
                // shown.
                tabelle += "<table:table-cell office:value-type=\"float\" office:value=\"" + z +
                           "\" calcext:value-type=\"float\"><text:p>" + z +
                           "</text:p></table:table-cell>";
            }
        }
        tabelle += "</table:table-row>";
    }
    tabelle += "</table:table>";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(pfad, std::ios::binary) << odsBauen(tabelle);
}

// Cells are written without quotes, so none may contain `trenner` or a line break. A comma would
// not do as separator, since the decimals use it.
void textSchreiben(const std::string& pfad, char trenner) {
    std::string text;
    for (std::size_t s = 0; s < spalten; ++s) {
        text += (s > 0 ? std::string(1, trenner) : "") + kopf[s];
    }
    text += '\n';
    for (int i = 0; i < zeilen; ++i) {
        const auto werte = zeile(i);
        for (std::size_t s = 0; s < spalten; ++s) {
            std::string z = werte[s].text ? werte[s].inhalt : zahltext(werte[s].zahl);
            // Turns 0.5 into 0,5. It runs over texts too, which is harmless because none of them
            // contains a point.
            std::replace(z.begin(), z.end(), '.', ',');
            text += (s > 0 ? std::string(1, trenner) : "") + z;
        }
        text += '\n';
    }
    std::ofstream(pfad, std::ios::binary) << text;
}

// A line of /proc/self/status in MiB ("VmRSS:", "VmHWM:").
double statuswert(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string z;
    while (std::getline(status, z)) {
        if (z.starts_with(name)) {
            // stod skips the blanks after the name and stops before the unit. The kernel gives kB,
            // so 2048 kB becomes 2.
            return std::stod(z.substr(name.size())) / 1024.0;
        }
    }
    return 0;
}

// The rows read and dropped, as the batch takes them one by one: the cells counted.
std::size_t lesen(const std::string& pfad) {
    std::size_t zellen = 0;
    // The file is loaded anew in each call, so disk access or the page cache is part of the time
    // measured.
    brivano::tabelle::zeilenLesen(
        brivano::tabelle::dateiLesen(pfad), "",
        [&](brivano::tabelle::Tabellenzeile&& z) { zellen += z.zellen.size(); });
    return zellen;
}

void BM_Lesen(benchmark::State& state, const char* name, void (*schreiben)(const std::string&)) {
    Testordner ordner;
    const std::string pfad = (ordner.pfad() / name).string();
    schreiben(pfad);
    // Measured first, before the timed runs leave freed memory behind.
    std::ofstream("/proc/self/clear_refs") << "5";
    // The reset above has lowered the peak to the present resident size. Without it, VmHWM could
    // still show what writing the file took.
    const double vorher = statuswert("VmRSS:");
    std::size_t zellen = lesen(pfad);
    // With 40 MiB resident before and a peak of 100 MiB, the counter shows 60.
    state.counters["zusaetzlich_MiB"] = statuswert("VmHWM:") - vorher;
    for (auto _ : state) {
        zellen = lesen(pfad);
        benchmark::DoNotOptimize(zellen);
    }
    state.counters["zellen"] = static_cast<double>(zellen);
    state.counters["datei_KiB"] = static_cast<double>(std::filesystem::file_size(pfad)) / 1024.0;
}

BENCHMARK_CAPTURE(BM_Lesen, xlsx, "belegschaft.xlsx", xlsxSchreiben)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Lesen, ods, "belegschaft.ods", odsSchreiben)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// textSchreiben takes a separator as well; a lambda without captures still converts to the plain
// function pointer BM_Lesen expects.
BENCHMARK_CAPTURE(BM_Lesen, csv, "belegschaft.csv",
                  [](const std::string& p) { textSchreiben(p, ';'); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Lesen, tab, "belegschaft.tsv",
                  [](const std::string& p) { textSchreiben(p, '\t'); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// expat alone over the same sheet's XML, unpacked beforehand, with handlers that do nothing:
// the floor under the reader's time.
void BM_NurExpat(benchmark::State& state, const char* name, const char* teil,
                 void (*schreiben)(const std::string&)) {
    Testordner ordner;
    const std::string pfad = (ordner.pfad() / name).string();
    schreiben(pfad);
    // Loaded and unpacked outside the loop, so neither disk nor decompression enters expat's time.
    const std::string xml = brivano::tabelle::Paket(brivano::tabelle::dateiLesen(pfad)).ganz(teil);
    for (auto _ : state) {
        // A parser is finished after its final call, so each pass needs a new one; creating and
        // freeing it is timed too.
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(
            parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
        constexpr std::size_t stueck = 1 << 16;
        // Pieces of 64 KiB, the last one shorter: 150,000 bytes go in as 65,536, 65,536 and
        // 18,928.
        for (std::size_t i = 0; i < xml.size(); i += stueck) {
            XML_Parse(parser, xml.data() + i, static_cast<int>(std::min(stueck, xml.size() - i)),
                      XML_FALSE);
        }
        // The empty final call tells expat that the document ends here, whatever the length of the
        // last piece.
        benchmark::DoNotOptimize(XML_Parse(parser, nullptr, 0, XML_TRUE));
        XML_ParserFree(parser);
    }
    state.counters["xml_MiB"] = static_cast<double>(xml.size()) / (1024.0 * 1024.0);
}

// Names in the .xlsx are kept in the shared strings, a part of their own, so this floor covers the
// sheet with its string indexes but not the texts.
BENCHMARK_CAPTURE(BM_NurExpat, xlsx, "belegschaft.xlsx", "xl/worksheets/sheet1.xml", xlsxSchreiben)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_NurExpat, ods, "belegschaft.ods", "content.xml", odsSchreiben)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Unpacking alone, the sheet's part read through libzip and dropped: with expat alone the floor
// of one reading pass.
void BM_NurEntpacken(benchmark::State& state, const char* name, const char* teil,
                     void (*schreiben)(const std::string&)) {
    Testordner ordner;
    const std::string pfad = (ordner.pfad() / name).string();
    schreiben(pfad);
    const std::string inhalt = brivano::tabelle::dateiLesen(pfad);
    // The compressed file is already in memory; opening the package is repeated and timed in each
    // pass.
    for (auto _ : state) {
        std::size_t bytes = 0;
        brivano::tabelle::Paket(inhalt).lesen(teil, [&](std::string_view stueck) {
            bytes += stueck.size();
            return true;
        });
        benchmark::DoNotOptimize(bytes);
    }
}

// The same parts as for BM_NurExpat, so that the two times can be added for each format.
BENCHMARK_CAPTURE(BM_NurEntpacken, xlsx, "belegschaft.xlsx", "xl/worksheets/sheet1.xml",
                  xlsxSchreiben)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_NurEntpacken, ods, "belegschaft.ods", "content.xml", odsSchreiben)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
