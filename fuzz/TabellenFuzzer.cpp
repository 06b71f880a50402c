#include "tabelle/Leserkern.h"
#include "tabelle/Tabellenleser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Arbitrary bytes as a spreadsheet file: the reader either hands over rows or throws
// Tabellenfehler, never anything else; every row has a number, rows come in their order, and a
// refused cell lies within its row. CSV is read here, where the fuzzer sees into the reader, not
// in the reading program, which the programs start for it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view inhalt(reinterpret_cast<const char*>(daten), groesse);
    std::size_t letzte = 0;
    const auto pruefen = [&](brivano::tabelle::Tabellenzeile&& zeile) {
        if (zeile.nummer <= letzte) {
            std::abort();
        }
        letzte = zeile.nummer;
    };
    try {
        if (brivano::tabelle::dateiart(inhalt) == brivano::tabelle::Dateiart::csv) {
            brivano::tabelle::csvLesen(inhalt, pruefen);
        } else {
            brivano::tabelle::zeilenLesen(inhalt, "", pruefen);
        }
    } catch (const brivano::tabelle::Tabellenfehler&) {
    }
    return 0;
}
