#include "Handbuch.h"
#include "Hilfe.h"

#include <fstream>
#include <iostream>

// Run by the build: writes the manual page of brivano-rechner for the version it is given.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Aufruf: brivano-handbuch VERSION DATEI\n";
        return 2;
    }
    std::ofstream datei(argv[2], std::ios::binary);
    datei << brivano::befehlszeile::handbuchseite(brivano::befehlszeile::hilfetext(), argv[1]);
    datei.close();
    if (!datei) {
        std::cerr << "brivano-handbuch: " << argv[2] << " konnte nicht geschrieben werden\n";
        return 1;
    }
    return 0;
}
