#pragma once

#include "engines/kug/KUG_Satz.h"
#include "engines/kug/KUG_Steuertafel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brivano {

// The cut texts of KUG_Satz with their values, by Bemessungsbrutto, class and benefit rate: a
// calculation writes two (Pausch_Netto and KUG_Satz_reduziert), and a batch asks for the same
// few thousand again and again. Each is the text gekuerztZuText wrote for the very figure
// KUG_Satz gives, so copying it gives the same bytes. Filled as it goes; not shared between
// threads.
class Pauschaltafel {
public:
    // Writes KUG_Satz of `brutto`, cut, into `feld` and returns the value of the cut text, as
    // gekuerztZuText(KUG_Satz(brutto, merkmale, BBGZ_Ost, tafel), feld) does, and fails where
    // that fails.
    double schreiben(double brutto, const KUG_Merkmale& merkmale, bool BBGZ_Ost,
                     KUG_Steuertafel* tafel, std::string& feld);

private:
    struct Eintrag {
        double wert = 0;
        std::uint8_t laenge = 0; // 0 until filled
        char text[23] = {};
    };
    // Both rates of every place of tafelplatz, 208 KiB: laid out once more texts were asked for
    // than a series over every hours cut asks, for which it would cost more than it saves.
    static constexpr int ohneTafel = 64;
    int gefragt_ = 0;
    std::vector<Eintrag> eintraege_;
};

} // namespace brivano
