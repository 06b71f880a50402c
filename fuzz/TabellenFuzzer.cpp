#include "tabelle/Tabellenleser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Arbitrary bytes as a spreadsheet file: the reader either hands over rows or throws
// Tabellenfehler, never anything else; every row has a number, rows come in their order, and a
// refused cell lies within its row.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view inhalt(reinterpret_cast<const char*>(daten), groesse);
    std::size_t letzte = 0;
    try {
        brivano::tabelle::zeilenLesen(inhalt, "", [&](brivano::tabelle::Tabellenzeile&& zeile) {
            if (zeile.nummer <= letzte ||
                (zeile.fehler && zeile.fehler->spalte >= zeile.zellen.size())) {
                std::abort();
            }
            letzte = zeile.nummer;
        });
    } catch (const brivano::tabelle::Tabellenfehler&) {
    }
    return 0;
}
