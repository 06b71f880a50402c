// Writes the fixed list of tests/support/Lohnliste.h to standard output, for the scripts that
// count and time a batch on it:
//
//   lohnliste LINES [--windows-1252]
//
// With --windows-1252 the list is encoded as a spreadsheet program on Windows saves it as text.
#include "tests/support/Lohnliste.h"
#include "textbasis/Windows1252.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::string_view(argv[2]) != "--windows-1252")) {
        std::fputs("usage: lohnliste LINES [--windows-1252]\n", stderr);
        return 2;
    }
    const auto zeilen = static_cast<std::size_t>(std::strtoull(argv[1], nullptr, 10));
    std::string text = lohnliste::liste(zeilen);
    if (argc == 3) {
        text = brivano::nachWindows1252(text);
    }
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
}
