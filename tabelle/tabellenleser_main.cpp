// brivano-tabellenleser: reads one sheet of a workbook with liborcus for the program that started
// it (Abschirmung). The package comes as fd 0, the kind ("xlsx" or "ods") and the sheet's name
// ("" for the first) as arguments; the rows go to fd 3 as Zeilenprotokoll writes them.
#include "tabelle/Leserkern.h"
#include "tabelle/Zeilenprotokoll.h"

#include <string>
#include <string_view>

int main(int argc, char** argv) {
    using namespace brivano::tabelle;
    constexpr int zeilenfd = 3;
    if (argc != 3) {
        return 2;
    }
    const std::string_view artname = argv[1];
    if (artname != "xlsx" && artname != "ods") {
        return 2;
    }
    const Tabellenart art = artname == "xlsx" ? Tabellenart::xlsx : Tabellenart::ods;
    const std::string_view blatt = argv[2];
    const bool geschrieben = zeilenSchreiben(zeilenfd, [&](const Zeilenziel& ziel) {
        const std::string inhalt = allesLesen(0);
        mappeLesen(inhalt, art, blatt, ziel);
    });
    return geschrieben ? 0 : 1;
}
