#pragma once

#include "Rundung.h"
#include "Zahlschreiben.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

// The writers of number texts into a buffer, for the records, which write about a dozen numbers a
// line: inline, so that the cents and short whole numbers, nearly every figure of a record, are
// written without a call and with their constants held across the fields. Their texts are those
// of zahlZuText (Zahltext.h); Zahltext.cpp writes the fields' texts with the same pieces.

namespace brivano {

namespace zahlschreiben {

// The texts of the whole numbers below 10000, each in the bytes of a word, the first digit in the
// lowest byte, and their lengths: the euros of nearly every amount in two loads. Counting the
// length from the word's highest byte costs a batch line about 50 instructions more.
struct Vierziffern {
    std::array<std::uint32_t, 10000> text{};
    std::array<std::uint8_t, 10000> laenge{};
};

inline constexpr Vierziffern vierZiffern = [] {
    Vierziffern v;
    for (std::uint32_t n = 0; n < 10000; ++n) {
        std::uint32_t text = 0;
        std::uint32_t rest = n;
        std::uint8_t laenge = 0;
        do {
            text = text << 8 | ('0' + rest % 10);
            rest /= 10;
            ++laenge;
        } while (rest != 0);
        v.text[n] = text;
        v.laenge[n] = laenge;
    }
    return v;
}();

// Writes the text of n < 10000, four bytes whatever its length, and returns its end.
inline char* vierSchreiben(char* ziel, std::uint32_t n) {
    std::memcpy(ziel, &vierZiffern.text[n], 4);
    return ziel + vierZiffern.laenge[n];
}

// The digits of n (at least 10000) without leading zeros.
char* langSchreiben(char* ziel, std::uint64_t n);

// The digits of n without leading zeros; short numbers directly: without the short case a batch
// line costs about 840 instructions more (of 7,500).
inline char* ganzSchreiben(char* ziel, std::uint64_t n) {
    if (n < 10000) [[likely]] {
        return vierSchreiben(ziel, static_cast<std::uint32_t>(n));
    }
    return langSchreiben(ziel, n);
}

// What follows the euros of c cents (c < 100) in a text, with its length in the fourth byte: ""
// for 0, ",5" for 50, ",05" for 5; from c + 100 always two decimals, ",50", ",00", as KUERZEN
// leaves them of a longer text.
inline constexpr auto centSchwanz = [] {
    std::array<std::uint32_t, 200> schwanz{};
    for (std::uint32_t c = 0; c < 100; ++c) {
        const std::uint32_t zwei = ',' | ('0' + c / 10) << 8 | ('0' + c % 10) << 16;
        schwanz[c] = c == 0 ? 0 : c % 10 == 0 ? (zwei & 0xFFFFu) | 2u << 24 : zwei | 3u << 24;
        schwanz[100 + c] = zwei | 3u << 24;
    }
    return schwanz;
}();

// The text of n cents (below 10^6) from `ziel` on, after the sign: "1739,52", "1739,5", "1739",
// "0"; with `zweiStellen` always two decimals, "1739,50", "1739,00". The bytes up to 8 past
// `ziel` may be overwritten.
inline char* centsSchreiben(char* ziel, std::uint32_t n, bool zweiStellen) {
    const std::uint32_t euro = n / 100;
    const std::uint32_t cent = n - 100 * euro;
    ziel = vierSchreiben(ziel, euro);
    const std::uint32_t schwanz = centSchwanz[cent + (zweiStellen ? 100 : 0)];
    std::memcpy(ziel, &schwanz, 4);
    return ziel + (schwanz >> 24);
}

// A whole number below 2^31 as a double and in 32 bits.
struct Ganze {
    double wert;
    std::uint32_t zahl;
};

// The whole number nearest to t >= 0, halves to the even one, when it is below 10^6, the cents
// of an amount below 10000 euros; nothing for larger t, infinity and NaN, which allgemeinSchreiben
// writes. On x86-64 one conversion rounds it, as the processor rounds by default (halves to even,
// as rundeHalbGerade's addition rounds them), and its result decides the range: what it cannot
// convert, NaN among it, becomes -2^63, 2^63 as unsigned. Elsewhere that addition, after a test
// of t, which the conversion makes here one instruction cheaper.
inline std::optional<Ganze> naechsteCents(double t) {
#if defined(__x86_64__)
    const auto n = static_cast<std::uint64_t>(_mm_cvtsd_si64(_mm_set_sd(t)));
    if (n >= 1000000) {
        return std::nullopt;
    }
    return Ganze{static_cast<double>(n), static_cast<std::uint32_t>(n)};
#else
    if (!(t < 999999.5)) {
        return std::nullopt;
    }
    const double n = rundeHalbGerade(t);
    return Ganze{n, static_cast<std::uint32_t>(n)};
#endif
}

// A sum of cents is often a few bits off its cents. The 15-digit text of x is that of a decimal D
// of at most 15 digits when |x - D| < 5e-16 D: the 15-digit numbers next to D lie 10^(E-14)
// apart for D in [10^E, 10^(E+1)), more than 10^-15 D; only below D = 10^E they lie ten times
// closer, and there 10^(E-15) is exactly 10^-15 D. The test below allows |t - n| <= 2.6e-16 t
// for t = x 100, which errs from the exact product by at most 2^-53 (1.2e-16) of itself, so
// |x - D| stays below 3.8e-16 D.
inline constexpr double nahAmDezimal = 2.6e-16;

// Where t = |x| 100 lies more than 1e-14 t from every whole number, the cut text of x is
// floor(t) cents: the 15-digit rounding D of x lies within 5e-15 D of x, so 100 D lies within
// 5.2e-15 t of t, between the same two whole numbers, and the text of D has more than two
// decimals.
inline constexpr double zwischenCents = 1e-14;

// Cents below 10000 euros, the amounts of nearly every figure, and whole numbers, which are cents
// too: their text directly, never cut, also where a sum of cents has strayed a few bits from them.
// With `kuerzen`, the cut text of the figures that lie clearly between two cents, where KUERZEN
// cuts (at 10 and more, and below 0), also directly. Returns nullptr for every other number;
// `wert`, unless null, as for zahlSchreiben(zahl, ziel, wert) in Zahltext.cpp. Without it a batch
// line costs about 2,200 instructions more (of 7,500).
[[gnu::always_inline]] inline char* centSchreiben(double zahl, char* ziel, double* wert,
                                                  bool kuerzen) {
    if (zahl == 0) {
        // A figure is often 0; "0" reads as positive zero, also for a negative zero.
        *ziel = '0';
        if (wert != nullptr) {
            *wert = 0.0;
        }
        return ziel + 1;
    }
    const double t = std::fabs(zahl) * 100;
    const std::optional<Ganze> naechste = naechsteCents(t);
    if (!naechste) {
        return nullptr;
    }
    const Ganze gerundet = *naechste;
    const double abstand = std::fabs(t - gerundet.wert);
    // Zero, negative zero among it, has been written above and NaN left: here the sign bit is
    // zahl < 0, taken from the bits in two instructions instead of a comparison's four.
    const bool negativ = std::signbit(zahl);
    *ziel = '-';
    char* const anfang = ziel + (negativ ? 1 : 0);
    // The cents are 0 below only in the cut text "-0,00" of a figure between -0,01 and 0.
    const auto schreiben = [&](Ganze cents, bool zweiStellen) {
        if (wert != nullptr) {
            *wert = negativ ? -(cents.wert / 1e2) : cents.wert / 1e2;
        }
        return centsSchreiben(anfang, cents.zahl, zweiStellen);
    };
    if (abstand <= t * nahAmDezimal) {
        return schreiben(gerundet, false);
    }
    if (kuerzen && (negativ || t >= 1000) && abstand > t * zwischenCents) {
        const bool darueber = gerundet.wert > t;
        return schreiben({darueber ? gerundet.wert - 1 : gerundet.wert, gerundet.zahl - darueber},
                         true);
    }
    return nullptr;
}

// Every number that centSchreiben leaves, as zahlSchreiben writes it; out of line.
char* ohneWertSchreiben(double zahl, char* ziel);

} // namespace zahlschreiben

// Writes the text of `zahl` from `ziel` on, where zahltextPlatz characters of room are, and
// returns the text's end; characters of that room after the text may be overwritten. Throws
// Rechenfehler for infinity and NaN.
inline char* zahlSchreiben(double zahl, char* ziel) {
    if (char* ende = zahlschreiben::centSchreiben(zahl, ziel, nullptr, false)) {
        return ende;
    }
    return zahlschreiben::ohneWertSchreiben(zahl, ziel);
}

// Writes the text of a whole number from `ziel` on, as zahlSchreiben writes the same value, at
// most 20 characters, and returns the text's end; characters of those 20 after the text may be
// overwritten.
inline char* ganzzahlSchreiben(std::int64_t zahl, char* ziel) {
    *ziel = '-';
    ziel += zahl < 0 ? 1 : 0;
    const std::uint64_t betrag = zahl < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(zahl)
                                          : static_cast<std::uint64_t>(zahl);
    return zahlschreiben::ganzSchreiben(ziel, betrag);
}

} // namespace brivano
