#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brivano::befehlszeile {

// One bit for each of the 16 bytes at `p` that is a TAB, bit i for byte i: by one comparison of
// all 16 where the processor has one, else eight bytes at a time (a byte of a word XOR TAB is
// zero exactly at a TAB, and the high bits of the zero bytes are gathered by a multiplication
// whose partial products never meet).
inline std::uint32_t tabsIn16(const char* p) {
#if defined(__SSE2__)
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\t'))));
#else
    const auto tabsIn8 = [](const char* q) {
        std::uint64_t wort = 0;
        std::memcpy(&wort, q, 8);
        wort ^= 0x0909090909090909u;
        constexpr std::uint64_t sieben = 0x7F7F7F7F7F7F7F7Fu;
        const std::uint64_t hoch = ~(((wort & sieben) + sieben) | wort | sieben);
        return static_cast<std::uint32_t>(((hoch >> 7) * 0x0102040810204080u) >> 56);
    };
    return tabsIn8(p) | tabsIn8(p + 8) << 8;
#endif
}

// The fields of one line, as views into it, into `felder` as far as it has room: returns how
// many the line has. A batch splits millions of lines: the TABs are found 16 bytes at a time,
// the last bytes by a block that ends with the line, and the fields go to room given once for
// the header's width rather than to a growing vector.
inline std::size_t teilen(std::string_view zeile, std::span<std::string_view> felder) {
    const char* const beginn = zeile.data();
    const std::size_t laenge = zeile.size();
    std::size_t n = 0;
    std::size_t anfang = 0;
    const auto tabs = [&](std::size_t stelle, std::uint32_t bits) {
        for (; bits != 0; bits &= bits - 1) {
            const std::size_t tab = stelle + static_cast<std::size_t>(std::countr_zero(bits));
            if (n < felder.size()) {
                felder[n] = std::string_view(beginn + anfang, tab - anfang);
            }
            ++n;
            anfang = tab + 1;
        }
    };
    std::size_t i = 0;
    for (; i + 16 <= laenge; i += 16) {
        tabs(i, tabsIn16(beginn + i));
    }
    if (i < laenge && laenge >= 16) {
        // The last 16 bytes, without those the loop has seen.
        tabs(laenge - 16,
             tabsIn16(beginn + laenge - 16) & (~std::uint32_t{0} << (i - (laenge - 16))));
    } else {
        for (; i < laenge; ++i) {
            if (beginn[i] == '\t') {
                tabs(i, 1);
            }
        }
    }
    if (n < felder.size()) {
        felder[n] = std::string_view(beginn + anfang, laenge - anfang);
    }
    return n + 1;
}

} // namespace brivano::befehlszeile
