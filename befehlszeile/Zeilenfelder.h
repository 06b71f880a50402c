#pragma once

#include <algorithm>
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

// One bit for each of the 16 bytes at `p` that is a TAB, bit i for byte i, and one for each that
// is not ASCII: by one comparison of all 16 where the processor has one, else eight bytes at a
// time (a byte of a word XOR TAB is zero exactly at a TAB, and the high bits of the zero bytes
// are gathered by a multiplication whose partial products never meet).
struct Block16 {
    std::uint32_t tabs;
    std::uint32_t hoch;
};

inline Block16 block16(const char* p) {
#if defined(__SSE2__)
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return {
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\t')))),
        static_cast<std::uint32_t>(_mm_movemask_epi8(block))};
#else
    const auto hoheBits = [](std::uint64_t hoch) {
        return static_cast<std::uint32_t>(((hoch >> 7) * 0x0102040810204080u) >> 56);
    };
    const auto in8 = [&](const char* q, std::uint32_t& tabs, std::uint32_t& hoch) {
        std::uint64_t wort = 0;
        std::memcpy(&wort, q, 8);
        hoch = hoheBits(wort & 0x8080808080808080u);
        wort ^= 0x0909090909090909u;
        constexpr std::uint64_t sieben = 0x7F7F7F7F7F7F7F7Fu;
        tabs = hoheBits(~(((wort & sieben) + sieben) | wort | sieben));
    };
    Block16 b{};
    std::uint32_t tabs = 0;
    std::uint32_t hoch = 0;
    in8(p, b.tabs, b.hoch);
    in8(p + 8, tabs, hoch);
    return {b.tabs | tabs << 8, b.hoch | hoch << 8};
#endif
}

// Whether one of the first `n` (at most 16) of the 16 bytes at `p`, all of them readable, is a CR:
// by one comparison of all 16 where the processor has one.
inline bool crIn16(const char* p, std::size_t n) {
#if defined(__SSE2__)
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto cr =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\r'))));
    return (cr & ((std::uint32_t{1} << n) - 1)) != 0;
#else
    return std::string_view(p, n).find('\r') != std::string_view::npos;
#endif
}

// Where a line's bytes beyond ASCII are, as teilen finds them while it looks for the TABs:
// the first and the last; `erste` is the line's size where there is none.
struct Hochbytes {
    std::size_t erste = 0;
    std::size_t letzte = 0;
};

// The fields of one line, as views into it, into `felder` as far as it has room: returns how
// many the line has; with `hoch` (not nullptr), where its bytes beyond ASCII are. A batch splits
// millions of lines: the TABs are found 16 bytes at a time, the last bytes by a block that ends
// with the line, and the fields go to room given once for the header's width rather than to a
// growing vector. Where the room left holds 16 more fields, a block's TABs are written without a
// look at it for each: a caller that gives room for 16 beyond the fields it expects gets that
// for every block.
template <bool mitHoch>
inline std::size_t teilenIn(std::string_view zeile, std::span<std::string_view> felder,
                            Hochbytes* hoch) {
    const char* const beginn = zeile.data();
    const std::size_t laenge = zeile.size();
    std::string_view* feld = felder.data();
    std::string_view* const raumEnde = feld + felder.size();
    std::size_t ohneRaum = 0; // fields beyond the room
    const char* anfang = beginn;
    std::size_t erste = laenge;
    std::size_t letzte = 0;
    const auto block = [&](std::size_t stelle, Block16 b) {
        std::uint32_t bits = b.tabs;
        if (raumEnde - feld >= 16) {
            for (; bits != 0; bits &= bits - 1) {
                const char* const tab = beginn + stelle + std::countr_zero(bits);
                *feld++ = std::string_view(anfang, static_cast<std::size_t>(tab - anfang));
                anfang = tab + 1;
            }
        } else {
            for (; bits != 0; bits &= bits - 1) {
                const char* const tab = beginn + stelle + std::countr_zero(bits);
                if (feld != raumEnde) {
                    *feld++ = std::string_view(anfang, static_cast<std::size_t>(tab - anfang));
                } else {
                    ++ohneRaum;
                }
                anfang = tab + 1;
            }
        }
        if constexpr (mitHoch) {
            if (b.hoch != 0) {
                erste =
                    std::min(erste, stelle + static_cast<std::size_t>(std::countr_zero(b.hoch)));
                letzte = stelle + 31 - static_cast<std::size_t>(std::countl_zero(b.hoch));
            }
        }
    };
    std::size_t i = 0;
    for (; i + 16 <= laenge; i += 16) {
        block(i, block16(beginn + i));
    }
    if (i < laenge && laenge >= 16) {
        // The last 16 bytes, without those the loop has seen.
        const Block16 b = block16(beginn + laenge - 16);
        const std::uint32_t neu = ~std::uint32_t{0} << (i - (laenge - 16));
        block(laenge - 16, {b.tabs & neu, b.hoch & neu});
    } else {
        for (; i < laenge; ++i) {
            block(i, {beginn[i] == '\t' ? 1u : 0u,
                      static_cast<unsigned char>(beginn[i]) >= 0x80 ? 1u : 0u});
        }
    }
    const auto geschrieben = static_cast<std::size_t>(feld - felder.data());
    if (feld != raumEnde) {
        *feld = std::string_view(anfang, static_cast<std::size_t>(beginn + laenge - anfang));
    }
    if constexpr (mitHoch) {
        *hoch = {erste, letzte};
    }
    return geschrieben + ohneRaum + 1;
}

inline std::size_t teilen(std::string_view zeile, std::span<std::string_view> felder) {
    return teilenIn<false>(zeile, felder, nullptr);
}

inline std::size_t teilen(std::string_view zeile, std::span<std::string_view> felder,
                          Hochbytes& hoch) {
    return teilenIn<true>(zeile, felder, &hoch);
}

} // namespace brivano::befehlszeile
