#include "Aufruf.h"

#include "befehlszeile/Handbuch.h"

// Run by the build: writes the manual page of brivano.
int main(int argc, char** argv) {
    return brivano::befehlszeile::handbuchSchreiben(
        argc, argv, brivano::fensterHilfetext(),
        {"brivano", "Kurzarbeitergeld nach den Regeln von 2009 im Fenster", "", "",
         "brivano-rechner"});
}
