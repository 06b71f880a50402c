// Arbitrary strings as the arguments of brivano-rechner (separated by NUL bytes). The parser
// either gives a call or refuses it with Eingabefehler or Aufruffehler; a call that reads or
// writes no file is then carried out with empty standard input. A finding, besides a crash or a
// sanitizer report, is any other exception, an exit code other than 0, 1 or 2, a message with a
// control character, broken UTF-8 or a line longer than the echo allows
// (meldungszeileHoechstens), or a second run that differs.

#include "Lauf.h"
#include "befehlszeile/Fehler.h"
#include "befehlszeile/Optionen.h"
#include "beispiel/Echo.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

using fuzzhilfe::meldungenPruefen;
using fuzzhilfe::pruefen;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    std::vector<std::string_view> argumente;
    std::size_t anfang = 0;
    while (anfang <= text.size() && argumente.size() < 40) {
        const std::size_t ende = std::min(text.find('\0', anfang), text.size());
        argumente.push_back(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }

    using namespace brivano::befehlszeile;
    try {
        const Auftrag auftrag = auftragLesen(argumente);
        // Files of the machine stay untouched: no folder to append to, no workbook to write,
        // no folder of examples or spreadsheet to read, no batch but stdin.
        if (!auftrag.zeilen.ordner.empty() || !auftrag.zeilen.tabelle.empty() ||
            auftrag.modus == Modus::beispiele || auftrag.modus == Modus::zellen ||
            (auftrag.modus == Modus::stapel && auftrag.stapeldatei != "-")) {
            return 0;
        }
    } catch (const brivano::Eingabefehler&) {
    } catch (const Aufruffehler&) {
    }

    const Programmlauf lauf = imProzess(argumente);
    pruefen(lauf.rc >= 0 && lauf.rc <= 2);
    meldungenPruefen(lauf.fehler, brivano::meldungszeileHoechstens);
    pruefen(lauf.rc != 0 || lauf.fehler.empty());
    pruefen(imProzess(argumente) == lauf);
    return 0;
}
