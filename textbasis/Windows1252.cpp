#include "Windows1252.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brivano {

namespace {

// Code points of the bytes 0x80..0x9F of Windows-1252; 0 where the code page has none.
constexpr char32_t obereSteuerzeichen[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char windows1252(char32_t zeichen) {
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF)) {
        return static_cast<char>(zeichen);
    }
    for (std::size_t i = 0; i < 32; ++i) {
        if (obereSteuerzeichen[i] != 0 && obereSteuerzeichen[i] == zeichen) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// The length of the UTF-8 sequence at `text[i]` in its shortest form, and its code point; 0
// when the bytes there form none, -1 when the text ends inside one. Surrogates and code points
// beyond U+10FFFF pass here; Windows-1252 has no place for them anyway.
int utf8Zeichen(std::string_view text, std::size_t i, char32_t& zeichen) {
    const auto erstes = static_cast<unsigned char>(text[i]);
    int laenge = 1;
    if (erstes < 0x80) {
        zeichen = erstes;
        return 1;
    }
    if (erstes >= 0xF0 && erstes <= 0xF4) {
        laenge = 4;
        zeichen = erstes & 0x07u;
    } else if (erstes >= 0xE0 && erstes < 0xF0) {
        laenge = 3;
        zeichen = erstes & 0x0Fu;
    } else if (erstes >= 0xC2 && erstes < 0xE0) {
        laenge = 2;
        zeichen = erstes & 0x1Fu;
    } else {
        return 0; // a stray continuation byte or an invalid lead byte
    }
    for (int k = 1; k < laenge; ++k) {
        if (i + static_cast<std::size_t>(k) >= text.size()) {
            return -1;
        }
        const auto folge = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((folge & 0xC0u) != 0x80u) {
            return 0;
        }
        zeichen = (zeichen << 6) | (folge & 0x3Fu);
    }
    // An overlong form could smuggle a TAB or a line end past beispielName.
    const char32_t kleinstes = laenge == 4 ? 0x10000u : laenge == 3 ? 0x800u : 0u;
    return zeichen < kleinstes ? 0 : laenge;
}

// How many bytes from the start of `text` are ASCII. Lines are mostly plain ASCII, and a batch
// tests whole blocks of them: the bytes are tested 16 at a time for a set high bit where the
// processor has vectors of that size, else eight at a time.
std::size_t asciiLaenge(std::string_view text) {
    const char* const daten = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 64 <= n; i += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(daten + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(daten + i + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(daten + i + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(daten + i + 48));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) != 0) {
            break;
        }
    }
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(daten + i));
        if (_mm_movemask_epi8(a) != 0) {
            break;
        }
    }
#endif
    constexpr std::uint64_t hoheBits = 0x8080808080808080u;
    for (; i + sizeof(std::uint64_t) <= n; i += sizeof(std::uint64_t)) {
        std::uint64_t wort = 0;
        std::memcpy(&wort, daten + i, sizeof wort);
        if ((wort & hoheBits) != 0) {
            break;
        }
    }
    if (i < n && n - i < sizeof(std::uint64_t) && n >= sizeof(std::uint64_t)) {
        // The last eight bytes, overlapping those already seen.
        std::uint64_t wort = 0;
        std::memcpy(&wort, daten + n - sizeof wort, sizeof wort);
        if ((wort & hoheBits) == 0) {
            return n;
        }
    }
    while (i < n && static_cast<unsigned char>(daten[i]) < 0x80) {
        ++i;
    }
    return i;
}

void alsUtf8(std::string& ziel, char32_t zeichen) {
    if (zeichen < 0x80) {
        ziel += static_cast<char>(zeichen);
    } else if (zeichen < 0x800) {
        ziel += static_cast<char>(0xC0 | (zeichen >> 6));
        ziel += static_cast<char>(0x80 | (zeichen & 0x3F));
    } else {
        ziel += static_cast<char>(0xE0 | (zeichen >> 12));
        ziel += static_cast<char>(0x80 | ((zeichen >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (zeichen & 0x3F));
    }
}

} // namespace

std::string nachWindows1252(std::string_view utf8) {
    std::string ergebnis;
    ergebnis.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t zeichen = 0;
        const int laenge = utf8Zeichen(utf8, i, zeichen);
        if (laenge <= 0) {
            ergebnis += '?';
            ++i;
            continue;
        }
        ergebnis += windows1252(zeichen);
        i += static_cast<std::size_t>(laenge);
    }
    return ergebnis;
}

std::string ausWindows1252(std::string_view text) {
    std::string ergebnis;
    ergebnis.reserve(text.size() + text.size() / 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        char32_t zeichen = byte;
        if (byte >= 0x80 && byte < 0xA0 && obereSteuerzeichen[byte - 0x80] != 0) {
            zeichen = obereSteuerzeichen[byte - 0x80];
        }
        alsUtf8(ergebnis, zeichen);
    }
    return ergebnis;
}

bool istUtf8(std::string_view text, bool abgeschnitten) {
    std::size_t i = asciiLaenge(text);
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            i += asciiLaenge(text.substr(i));
            continue;
        }
        char32_t zeichen = 0;
        const int laenge = utf8Zeichen(text, i, zeichen);
        if (laenge < 0) {
            return abgeschnitten;
        }
        if (laenge == 0 || zeichen > 0x10FFFF || (zeichen >= 0xD800 && zeichen <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(laenge);
    }
    return true;
}

bool nurAscii(std::string_view text) {
    return asciiLaenge(text) == text.size();
}

} // namespace brivano
