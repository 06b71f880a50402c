// Arbitrary bytes as a batch on standard input ("--stapel -"), with and without appending to the
// two files of a temporary folder. Besides crashes and sanitizer reports, a finding is every
// broken promise of the batch: an exit code other than 0, 1 or 2 (nothing here can fail to read
// or write), a data line neither written nor reported, a row without its 19 or 10 fields, files
// that disagree with standard output, a message with a control character or broken UTF-8, or a
// second run of the same input that gives anything else.

#include "Lauf.h"
#include "export/Dateiformat.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using fuzzhilfe::Lauf;
using fuzzhilfe::meldungenPruefen;
using fuzzhilfe::pruefen;

namespace {

namespace fs = std::filesystem;

std::string ganzeDatei(const fs::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

// The temporary folder of the run, removed when the fuzzer ends.
struct Fuzzordner {
    fs::path pfad;
    Fuzzordner() {
        char muster[] = "/tmp/brivano-stapel-fuzz-XXXXXX";
        pfad = ::mkdtemp(muster);
    }
    ~Fuzzordner() {
        std::error_code fehler;
        fs::remove_all(pfad, fehler);
    }
};

Lauf rechnen(const std::vector<std::string_view>& argumente, const std::string& stapel,
             const fs::path* ordner) {
    if (ordner != nullptr) {
        fs::remove(*ordner / "KUG.txt");
        fs::remove(*ordner / "ABGABEN.txt");
    }
    Lauf lauf{imProzess(argumente, stapel), {}, {}};
    if (ordner != nullptr) {
        lauf.kug = ganzeDatei(*ordner / "KUG.txt");
        lauf.abgaben = ganzeDatei(*ordner / "ABGABEN.txt");
    }
    return lauf;
}

std::vector<std::string_view> teilen(std::string_view text, char trenner) {
    std::vector<std::string_view> teile;
    while (!text.empty()) {
        const std::size_t ende = text.find(trenner);
        teile.push_back(text.substr(0, ende));
        if (ende == std::string_view::npos) {
            break;
        }
        text.remove_prefix(ende + 1);
    }
    return teile;
}

// The data lines a batch reader must account for: every line after the first that is not empty
// once a CR before its line end is taken off.
std::size_t datenzeilen(std::string_view stapel) {
    std::size_t anzahl = 0;
    const std::vector<std::string_view> zeilen = teilen(stapel, '\n');
    for (std::size_t i = 1; i < zeilen.size(); ++i) {
        std::string_view zeile = zeilen[i];
        if (zeile.ends_with('\r')) {
            zeile.remove_suffix(1);
        }
        anzahl += zeile.empty() ? 0 : 1;
    }
    return anzahl;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse == 0) {
        return 0;
    }
    static const Fuzzordner fuzzordner;
    const fs::path& ordner = fuzzordner.pfad;
    const std::uint8_t schalter = daten[0];
    const std::string stapel(reinterpret_cast<const char*>(daten + 1), groesse - 1);
    const bool kug = (schalter & 1) == 0;
    const bool windows1252 = (schalter & 2) != 0;
    const bool inOrdner = (schalter & 4) != 0;

    std::vector<std::string_view> argumente = {"--stapel", "-", "--tsv", kug ? "kug" : "abgaben"};
    if (windows1252) {
        argumente.push_back("--windows-1252");
    }
    const std::string ordnertext = ordner.string();
    if (inOrdner) {
        argumente.insert(argumente.end(), {"--dateien", ordnertext});
    }
    const Lauf lauf = rechnen(argumente, stapel, inOrdner ? &ordner : nullptr);
    pruefen(lauf.rc >= 0 && lauf.rc <= 2);
    meldungenPruefen(lauf.fehler);
    pruefen(rechnen(argumente, stapel, inOrdner ? &ordner : nullptr) == lauf);
    if (lauf.rc == 2) {
        // A batch header that cannot be used: nothing written anywhere.
        pruefen(lauf.aus.empty() && lauf.kug.empty() && lauf.abgaben.empty());
        return 0;
    }

    std::size_t zeilen = 0;
    for (std::string_view zeile : teilen(lauf.aus, '\n')) {
        pruefen(!windows1252 || zeile.ends_with('\r'));
        pruefen(teilen(zeile, '\t').size() == (kug ? 19u : 10u));
        ++zeilen;
    }
    std::size_t gemeldet = 0;
    for (std::string_view zeile : teilen(lauf.fehler, '\n')) {
        gemeldet += zeile.starts_with("brivano-rechner: Standardeingabe, Zeile ") ? 1 : 0;
    }
    pruefen(zeilen + gemeldet == datenzeilen(stapel));

    if (inOrdner) {
        // Into an empty folder: the header lines, then exactly the rows of standard output.
        const brivano::Dateiformat format{windows1252};
        const std::string& gewaehlt = kug ? lauf.kug : lauf.abgaben;
        const std::string& andere = kug ? lauf.abgaben : lauf.kug;
        pruefen(gewaehlt == brivano::kopfzeile(kug ? brivano::Beispieldatei::kug
                                                   : brivano::Beispieldatei::abgaben,
                                               format) +
                                lauf.aus);
        pruefen(teilen(andere, '\n').size() == zeilen + 1);
    }
    return 0;
}
