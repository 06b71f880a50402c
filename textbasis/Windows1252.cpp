#include "Windows1252.h"

#include <array>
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

// The byte of each code point the code page could hold: those below U+0800 (Latin-1 and the
// letters of 0x8A..0x9F) and those from U+2000 to U+21FF (the quotes, dashes, the euro sign);
// '?' where it has none. Built from obereSteuerzeichen, so the two ways cannot part.
struct Rueckweg {
    char unten[0x800];
    char ab2000[0x200];
};

constexpr Rueckweg rueckweg = [] {
    Rueckweg weg{};
    for (char32_t z = 0; z < 0x800; ++z) {
        weg.unten[z] = z < 0x80 || (z >= 0xA0 && z <= 0xFF) ? static_cast<char>(z) : '?';
    }
    for (char& byte : weg.ab2000) {
        byte = '?';
    }
    for (std::size_t i = 0; i < 32; ++i) {
        if (const char32_t z = obereSteuerzeichen[i]; z != 0) {
            (z < 0x800 ? weg.unten[z] : weg.ab2000[z - 0x2000]) = static_cast<char>(0x80 + i);
        }
    }
    return weg;
}();

char windows1252(char32_t zeichen) {
    if (zeichen < 0x800) {
        return rueckweg.unten[zeichen];
    }
    return zeichen - 0x2000 < 0x200 ? rueckweg.ab2000[zeichen - 0x2000] : '?';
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

// The UTF-8 form of each byte of the code page from 0x80 on: its length and up to three bytes.
struct Utf8Form {
    unsigned char laenge;
    char bytes[3];
};

constexpr std::array<Utf8Form, 128> hinweg = [] {
    std::array<Utf8Form, 128> formen{};
    for (std::size_t i = 0; i < 128; ++i) {
        const char32_t z = i < 32 && obereSteuerzeichen[i] != 0 ? obereSteuerzeichen[i]
                                                                : static_cast<char32_t>(0x80 + i);
        if (z < 0x800) {
            formen[i] = {
                2, {static_cast<char>(0xC0 | (z >> 6)), static_cast<char>(0x80 | (z & 0x3F)), 0}};
        } else {
            formen[i] = {3,
                         {static_cast<char>(0xE0 | (z >> 12)),
                          static_cast<char>(0x80 | ((z >> 6) & 0x3F)),
                          static_cast<char>(0x80 | (z & 0x3F))}};
        }
    }
    return formen;
}();

} // namespace

std::size_t nachWindows1252(char* text, std::size_t laenge) {
    const std::string_view utf8(text, laenge);
    // The ASCII start stays where it is; from the first other byte on each character moves
    // back onto the place of the bytes before it, ASCII runs as a whole.
    std::size_t i = asciiLaenge(utf8);
    char* ziel = text + i;
    while (i < laenge) {
        const auto erstes = static_cast<unsigned char>(text[i]);
        const auto zweites = i + 1 < laenge ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if (erstes < 0x80) {
            const std::size_t ascii = asciiLaenge(utf8.substr(i));
            std::memmove(ziel, text + i, ascii);
            ziel += ascii;
            i += ascii;
        } else if (erstes >= 0xC2 && erstes < 0xE0 && (zweites & 0xC0u) == 0x80u) {
            // Two bytes, as the umlauts and ß of German names are: decoded here directly.
            *ziel++ = rueckweg.unten[((erstes & 0x1Fu) << 6) | (zweites & 0x3Fu)];
            i += 2;
        } else {
            char32_t zeichen = 0;
            const int zeichenlaenge = utf8Zeichen(utf8, i, zeichen);
            *ziel++ = zeichenlaenge > 0 ? windows1252(zeichen) : '?';
            i += zeichenlaenge > 0 ? static_cast<std::size_t>(zeichenlaenge) : 1;
        }
    }
    return static_cast<std::size_t>(ziel - text);
}

std::string nachWindows1252(std::string_view utf8) {
    std::string ergebnis(utf8);
    ergebnis.resize(nachWindows1252(ergebnis.data(), ergebnis.size()));
    return ergebnis;
}

std::string ausWindows1252(std::string_view text) {
    std::string ergebnis;
    ausWindows1252(text, ergebnis);
    return ergebnis;
}

void ausWindows1252(std::string_view text, std::string& ergebnis) {
    // Room for three bytes each first, then the pieces are written without a check each.
    ergebnis.resize(3 * text.size());
    char* const anfang = ergebnis.data();
    char* ziel = anfang;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t ascii = asciiLaenge(text.substr(i));
        std::memcpy(ziel, text.data() + i, ascii);
        ziel += ascii;
        i += ascii;
        if (i < text.size()) {
            const Utf8Form& form = hinweg[static_cast<unsigned char>(text[i]) - 0x80];
            std::memcpy(ziel, form.bytes, 3);
            ziel += form.laenge;
            ++i;
        }
    }
    ergebnis.resize(static_cast<std::size_t>(ziel - anfang));
}

bool istUtf8(std::string_view text, bool abgeschnitten) {
    std::size_t i = asciiLaenge(text);
    while (i < text.size()) {
        const auto erstes = static_cast<unsigned char>(text[i]);
        if (erstes < 0x80) {
            i += asciiLaenge(text.substr(i));
            continue;
        }
        if (erstes >= 0xC2 && erstes < 0xE0 && i + 1 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xC0u) == 0x80u) {
            i += 2; // two bytes, as the umlauts and ß of German names are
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
