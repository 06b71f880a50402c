#include "Rechner.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    // A batch writes hundreds of thousands of lines: no syncing with C's stdio.
    std::ios::sync_with_stdio(false);
    try {
        const std::vector<std::string_view> argumente(argv + 1, argv + argc);
        return brivano::befehlszeile::ausfuehren(argumente, std::cin, std::cout, std::cerr);
    } catch (...) {
        // ausfuehren reports every failure itself; this is for one that strikes while it does.
        return 3;
    }
}
