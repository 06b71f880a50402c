#pragma once

#include "beispiel/Eingabefehler.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace brivano::befehlszeile {

// What every message on standard error starts with: the program's name.
inline constexpr std::string_view meldungsanfang = "brivano-rechner: ";

// The exit codes that scripts test.
inline constexpr int ausgangOk = 0;
inline constexpr int ausgangRechenfehler = 1; // a calculation failed, or a batch line did
inline constexpr int ausgangAufruffehler = 2; // the call itself is wrong
// A file, standard input or standard output could not be read or written, or memory ran out.
inline constexpr int ausgangEinAusgabefehler = 3;

// A call that cannot be carried out at all: an unknown option, options that exclude each
// other, a batch header that cannot be used. The text is complete as it stands.
class Aufruffehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading or writing failed: a file that cannot be opened, read or written, a full standard
// output. The text is complete as it stands.
class EinAusgabefehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace brivano::befehlszeile
