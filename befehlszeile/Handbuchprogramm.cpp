#include "Handbuch.h"
#include "Hilfe.h"

// Run by the build: writes the manual page of brivano-rechner.
int main(int argc, char** argv) {
    return brivano::befehlszeile::handbuchSchreiben(
        argc, argv, brivano::befehlszeile::hilfetext(),
        {"brivano-rechner", "Kurzarbeitergeld nach den Regeln von 2009 auf der Befehlszeile", "",
         "", "brivano"});
}
