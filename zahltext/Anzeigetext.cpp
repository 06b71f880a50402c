/*
 * Formats amounts and counts for display by working on whole numbers, cents or digits, so no
 * binary fraction reaches the string.
 */
#include "Anzeigetext.h"

#include "Rundung.h"
#include "Zahltext.h"

#include <cmath>
#include <cstdint>

namespace brivano {

std::string alsBetrag(std::string_view zahltext) {
    double wert = 0;
    try {
        wert = textZuZahl(zahltext);
    } catch (const Rechenfehler&) {
        return std::string(zahltext);
    }
    const double cent = rundeHalbGerade(100.0 * wert);
    // Below 2^62 the cast to 64 bits and the negation cannot overflow; larger amounts keep their
    // text.
    if (!std::isfinite(cent) || std::fabs(cent) >= 0x1p62) {
        return std::string(zahltext);
    }
    const auto ganz = static_cast<std::int64_t>(cent);
    const auto betrag = static_cast<std::uint64_t>(ganz < 0 ? -ganz : ganz);
    std::string nachkomma = std::to_string(betrag % 100);
    if (nachkomma.size() < 2) {
        nachkomma.insert(0, 1, '0');
    }
    // The sign comes from the rounded cents, so "-0,004" gives "0,00" without a minus.
    return (ganz < 0 ? "-" : "") + std::to_string(betrag / 100) + "," + nachkomma;
}

std::string alsAnzahl(std::size_t anzahl) {
    std::string ziffern = std::to_string(anzahl);
    // Signed, so three digits or fewer skip the loop; going leftwards keeps later positions valid:
    // 1234567 takes points at 4, then 1.
    for (auto stelle = static_cast<std::ptrdiff_t>(ziffern.size()) - 3; stelle > 0; stelle -= 3) {
        ziffern.insert(static_cast<std::size_t>(stelle), 1, '.');
    }
    return ziffern;
}

} // namespace brivano
