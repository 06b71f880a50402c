#pragma once

// What the command-line fuzzers share: the check that makes a broken promise a finding, the files
// a run appended to beside its output, and the check of its messages.

#include "tests/support/Rechnerlauf.h"
#include "textbasis/Windows1252.h"

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace fuzzhilfe {

// Aborts, so that libFuzzer keeps the input that broke the promise.
inline void pruefen(bool gilt) {
    if (!gilt) {
        std::abort();
    }
}

// One run inside the fuzzer (imProzess), with `kug` and `abgaben` for a caller that reads the
// files the run appended to.
struct Lauf : Programmlauf {
    std::string kug;
    std::string abgaben;
    bool operator==(const Lauf&) const = default;
};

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
