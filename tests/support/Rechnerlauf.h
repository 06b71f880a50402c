#pragma once

// One run of brivano-rechner inside the caller, for the command-line tests and the fuzzers alike
// (the fuzz build has no tests, so this header needs nothing but brivano_befehlszeile).

#include "befehlszeile/Rechner.h"

#include <span>
#include <sstream>
#include <string>
#include <string_view>

// One run of the program: its exit code, stdout and stderr.
struct Programmlauf {
    int rc = -1;
    std::string aus;
    std::string fehler;
    bool operator==(const Programmlauf&) const = default;
};

// Runs the command-line program through the library's entry point over string streams: the
// arguments, and `eingabe` as stdin.
inline Programmlauf imProzess(std::span<const std::string_view> argumente,
                              const std::string& eingabe = "") {
    std::istringstream ein(eingabe);
    std::ostringstream aus;
    std::ostringstream fehler;
    Programmlauf lauf;
    lauf.rc = brivano::befehlszeile::ausfuehren(argumente, ein, aus, fehler);
    lauf.aus = aus.str();
    lauf.fehler = fehler.str();
    return lauf;
}
