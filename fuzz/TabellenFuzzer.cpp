#include "tabelle/Tabellenleser.h"
#include "tabelle/Zellzahl.h"
#include "tests/tabelle/Testpaket.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Arbitrary bytes as a spreadsheet file (.xlsx, .ods, CSV, TAB), read in this process as the
// programs read it: the reader either hands over rows or throws Tabellenfehler, never anything
// else. Rows come in their order within the sheet's bounds; a row ends with a cell that is not
// empty (text files aside, whose fields are kept as split); a number's text is its value's.
// Since a mutated zip rarely passes its checksums, an input that begins with "X:" or "O:" is the
// rows of an .xlsx sheet or the tables of an .ods package that the fuzzer packs itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace brivano::tabelle;
    std::string_view roh(reinterpret_cast<const char*>(daten), groesse);
    std::string gepackt;
    if (roh.starts_with("X:")) {
        gepackt = xlsxBauen(std::string(roh.substr(2)),
                            Xlsxteile{.texte = "<si><t>a</t></si><si><r><t>b</t></r></si>",
                                      .stile = "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
                                               "<xf numFmtId=\"9\"/></cellXfs>"});
        roh = gepackt;
    } else if (roh.starts_with("O:")) {
        gepackt = odsBauen(std::string(roh.substr(2)));
        roh = gepackt;
    }
    const std::string_view inhalt = roh;
    const bool mappe = dateiart(inhalt) == Dateiart::paket;
    std::size_t letzte = 0;
    const auto pruefen = [&](Tabellenzeile&& zeile) {
        if (zeile.nummer <= letzte || zeile.nummer > 1048576 || zeile.zellen.empty() ||
            zeile.zellen.size() > 16384 || (mappe && zeile.zellen.back().art == Zellart::leer)) {
            std::abort();
        }
        for (const Zelle& z : zeile.zellen) {
            if ((z.art == Zellart::zahl && z.text != zahlAlsText(z.wert)) ||
                (z.art == Zellart::wahrheit && z.text != (z.wert != 0 ? "WAHR" : "FALSCH")) ||
                (!mappe && z.art != Zellart::text && z.art != Zellart::leer)) {
                std::abort();
            }
        }
        letzte = zeile.nummer;
    };
    try {
        zeilenLesen(inhalt, "", pruefen);
        for (const std::string& blatt : blattnamen(inhalt)) {
            letzte = 0;
            if (!blatt.empty()) {
                zeilenLesen(inhalt, blatt, pruefen);
            }
        }
    } catch (const Tabellenfehler&) {
    }
    return 0;
}
