#pragma once

// What the command-line fuzzers share: the check that makes a broken promise a finding, one run
// of the program inside the fuzzer, and the check of its messages.

#include "befehlszeile/Rechner.h"
#include "export/Windows1252.h"

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzhilfe {

// Aborts, so that libFuzzer keeps the input that broke the promise.
inline void pruefen(bool gilt) {
    if (!gilt) {
        std::abort();
    }
}

// One run: exit code, stdout and stderr; `kug` and `abgaben` for a caller that reads the files
// the run appended to.
struct Lauf {
    int rc = -1;
    std::string aus;
    std::string fehler;
    std::string kug;
    std::string abgaben;
    bool operator==(const Lauf&) const = default;
};

// Runs brivano-rechner through the library's entry point, `eingabe` as stdin.
inline Lauf ausfuehren(const std::vector<std::string_view>& argumente,
                       const std::string& eingabe = "") {
    std::istringstream ein(eingabe);
    std::ostringstream aus;
    std::ostringstream fehler;
    Lauf lauf;
    lauf.rc = brivano::befehlszeile::ausfuehren(argumente, ein, aus, fehler);
    lauf.aus = aus.str();
    lauf.fehler = fehler.str();
    return lauf;
}

// Messages are UTF-8 lines without control characters, each shorter than `zeilenlaenge`.
inline void meldungenPruefen(std::string_view fehler,
                             std::size_t zeilenlaenge = std::numeric_limits<std::size_t>::max()) {
    pruefen(brivano::istUtf8(fehler));
    std::size_t zeile = 0;
    for (const char c : fehler) {
        pruefen(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
        zeile = c == '\n' ? 0 : zeile + 1;
        pruefen(zeile < zeilenlaenge);
    }
}

} // namespace fuzzhilfe
