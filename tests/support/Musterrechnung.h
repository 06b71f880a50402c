#pragma once

#include "Einstellungen.h"
#include "settings/Steuereinstellungen.h"

#include <array>
#include <cstdint>

// The example the README prints: a gross of 3000 at 35 hours cut by 10 hours, class I, church
// tax 9 %, everything else as after start. Its figures hold for the window, the flow, the
// command line and both files alike.
namespace musterrechnung {

inline constexpr const char* brutto = "3000";
inline constexpr const char* stundenreduktion = "10";
inline brivano::Steuereinstellungen einstellungen() {
    return ::einstellungen("1", "0", "9");
}

// The result fields.
inline constexpr const char* BME_OUT_2 = "2142,85"; // 3000 × 25/35, cut
inline constexpr const char* Pausch_Netto = "1077,17";
inline constexpr const char* KUG_OUT = "246,96";
inline constexpr const char* VOLL_NETTO = "1739,52";
inline constexpr const char* ETV_NETTO = "1354,2";
inline constexpr const char* Ueberweisung = "1601,16";
inline constexpr const char* NETTOVERLUST = "138,36";

// The wage-tax run for the reduced hours: its whole-euro gross and monthly deductions (wage tax,
// solidarity surcharge, church tax, pension, health, nursing care, unemployment).
inline constexpr std::int16_t LSt_Brutto = 2143;
inline constexpr std::array<const char*, 7> abgaben = {"291,66", "16,04", "26,25", "213,23",
                                                       "185,37", "26,25", "30"};

} // namespace musterrechnung
