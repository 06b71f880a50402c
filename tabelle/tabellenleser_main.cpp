// brivano-tabellenleser: reads one sheet of a workbook, or a CSV text, with liborcus for the
// program that started it (Abschirmung). The file comes as fd 0, the sheet's name ("" for the
// first) as the argument; the rows go to fd 3 as Zeilenprotokoll writes them.
#include "tabelle/Leserkern.h"
#include "tabelle/Zeilenprotokoll.h"

#include <string>
#include <string_view>

int main(int argc, char** argv) {
    using namespace brivano::tabelle;
    constexpr int zeilenfd = 3;
    if (argc != 2) {
        return 2;
    }
    const std::string_view blatt = argv[1];
    const bool geschrieben = zeilenSchreiben(zeilenfd, [&](const Zeilenziel& ziel) {
        const std::string inhalt = allesLesen(0);
        bibliothekLesen(inhalt, blatt, ziel);
    });
    return geschrieben ? 0 : 1;
}
