#include "Windows1252.h"

#include <algorithm>
#include <array>
#include <bit>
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

// The high bits of the eight bytes at `p`: none where every byte is ASCII.
std::uint64_t hoheBytes8(const char* p) {
    std::uint64_t wort = 0;
    std::memcpy(&wort, p, sizeof wort);
    return wort & 0x8080808080808080u;
}

// The place of the first byte whose high bit hoheBytes8 left set, 8 for none.
std::size_t ersteHohe8(std::uint64_t hoch) {
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(hoch)) / 8;
    } else {
        return static_cast<std::size_t>(std::countl_zero(hoch)) / 8;
    }
}

#if defined(__SSE2__)
// One bit for each of the 16 bytes at `p` that is not ASCII, the first byte's lowest.
unsigned hoheBytes16(const char* p) {
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
}

// Whether the 64 bytes at `p` are all ASCII, tested at once.
bool ascii64(const char* p) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) == 0;
}
#endif

// How many bytes from the start of `text` are ASCII. Lines are mostly plain ASCII, and a batch
// tests whole blocks of them: the bytes are tested 64 and 16 at a time for a set high bit where
// the processor has vectors of that size, else eight at a time, and the first such bit gives the
// place of the byte without a look at the bytes singly.
std::size_t asciiLaenge(std::string_view text) {
    const char* const daten = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 64 <= n; i += 64) {
        if (!ascii64(daten + i)) {
            break;
        }
    }
    for (; i + 16 <= n; i += 16) {
        if (const auto hoch = hoheBytes16(daten + i); hoch != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(hoch));
        }
    }
    if (i < n && n >= 16) {
        // The last 16 bytes, overlapping those already seen, which are ASCII.
        const auto hoch = hoheBytes16(daten + n - 16);
        return hoch == 0 ? n : n - 16 + static_cast<std::size_t>(std::countr_zero(hoch));
    }
#endif
    for (; i + 8 <= n; i += 8) {
        if (const std::uint64_t hoch = hoheBytes8(daten + i); hoch != 0) {
            return i + ersteHohe8(hoch);
        }
    }
    if (i < n && n >= 8) {
        const std::uint64_t hoch = hoheBytes8(daten + n - 8);
        return hoch == 0 ? n : n - 8 + ersteHohe8(hoch);
    }
    while (i < n && static_cast<unsigned char>(daten[i]) < 0x80) {
        ++i;
    }
    return i;
}

// Copies the next bytes of `text` from `i` on to `ziel`, 16 of them where the processor moves
// that many at once and as many are left, else 8, else those left; returns how many of them are
// ASCII before the first other byte. The bytes after that are copied too, to be overwritten:
// `ziel` has room for 16 bytes. The last bytes of a text come as the end of the eight before it,
// shifted down, so that a text is read in whole words from its first byte to its last.
std::size_t asciiStueck(std::string_view text, std::size_t i, char* ziel) {
    const char* const quelle = text.data() + i;
    const std::size_t rest = text.size() - i;
#if defined(__SSE2__)
    if (rest >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(quelle));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel), block);
        return static_cast<std::size_t>(
            std::countr_zero(static_cast<unsigned>(_mm_movemask_epi8(block)) | 0x10000u));
    }
#endif
    if (rest >= 8) {
        std::memcpy(ziel, quelle, 8);
        return ersteHohe8(hoheBytes8(quelle));
    }
    if (text.size() >= 8) {
        std::uint64_t wort = 0;
        std::memcpy(&wort, text.data() + text.size() - 8, 8);
        const unsigned vorher = 8 * static_cast<unsigned>(8 - rest); // bits of bytes before `i`
        wort = std::endian::native == std::endian::little ? wort >> vorher : wort << vorher;
        std::memcpy(ziel, &wort, 8);
        return std::min(rest, ersteHohe8(wort & 0x8080808080808080u));
    }
    std::size_t ascii = 0;
    while (ascii < rest && static_cast<unsigned char>(quelle[ascii]) < 0x80) {
        ziel[ascii] = quelle[ascii];
        ++ascii;
    }
    return ascii;
}

// The Windows-1252 byte of the character that starts at the byte `text[i]`, which is not ASCII;
// moves `i` past it, or past its first byte where the bytes there form no character.
char windows1252Zeichen(std::string_view text, std::size_t& i) {
    const auto erstes = static_cast<unsigned char>(text[i]);
    const auto zweites = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
    if (erstes >= 0xC2 && erstes < 0xE0 && (zweites & 0xC0u) == 0x80u) {
        // Two bytes, as the umlauts and ß of German names are: decoded here directly.
        i += 2;
        return rueckweg.unten[((erstes & 0x1Fu) << 6) | (zweites & 0x3Fu)];
    }
    char32_t zeichen = 0;
    const int laenge = utf8Zeichen(text, i, zeichen);
    i += laenge > 0 ? static_cast<std::size_t>(laenge) : 1;
    return laenge > 0 ? windows1252(zeichen) : '?';
}

// The UTF-8 form of each byte of the code page from 0x80 on: its length and up to three bytes;
// `unbelegt` for the five bytes the code page leaves unassigned, whose form nachWindows1252 does
// not turn back into them.
struct Utf8Form {
    unsigned char laenge;
    char bytes[3];
    bool unbelegt;
};

constexpr std::array<Utf8Form, 128> hinweg = [] {
    std::array<Utf8Form, 128> formen{};
    for (std::size_t i = 0; i < 128; ++i) {
        const char32_t z = i < 32 && obereSteuerzeichen[i] != 0 ? obereSteuerzeichen[i]
                                                                : static_cast<char32_t>(0x80 + i);
        const bool unbelegt = i < 32 && obereSteuerzeichen[i] == 0;
        if (z < 0x800) {
            formen[i] = {
                2,
                {static_cast<char>(0xC0 | (z >> 6)), static_cast<char>(0x80 | (z & 0x3F)), 0},
                unbelegt};
        } else {
            formen[i] = {3,
                         {static_cast<char>(0xE0 | (z >> 12)),
                          static_cast<char>(0x80 | ((z >> 6) & 0x3F)),
                          static_cast<char>(0x80 | (z & 0x3F))},
                         unbelegt};
        }
    }
    return formen;
}();

// The loop of both conversions: ASCII copied in blocks to `ziel`, each other byte handed to
// `zeichen`, which writes its form, moves `i` past what it took and returns the end. Lines and
// names are mostly ASCII: the blocks of 16 bytes are copied in the loop itself, the rest and the
// block with another byte by asciiStueck.
template <class Zeichen> char* umwandeln(std::string_view text, char* ziel, Zeichen zeichen) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t ascii = 0;
#if defined(__SSE2__)
        unsigned hoch = 0;
        while (i + 16 <= n) {
            const __m128i block =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel), block);
            hoch = static_cast<unsigned>(_mm_movemask_epi8(block));
            if (hoch != 0) {
                break;
            }
            i += 16;
            ziel += 16;
        }
        if (hoch != 0) {
            ascii = static_cast<std::size_t>(std::countr_zero(hoch)); // copied with its block
        } else if (i < n) {
            ascii = asciiStueck(text, i, ziel);
        }
#else
        ascii = asciiStueck(text, i, ziel);
#endif
        i += ascii;
        ziel += ascii;
        if (i < n && static_cast<unsigned char>(text[i]) >= 0x80) {
            ziel = zeichen(text, i, ziel);
        }
    }
    return ziel;
}

} // namespace

#if defined(__SSE2__)
namespace {

// A text of at most 32 bytes into 48 bytes of zeros, by moves of fixed size that overlap.
inline void kurzKopieren(std::string_view text, char (&kopie)[48]) {
    const std::size_t n = text.size();
    const char* quelle = text.data();
    if (n >= 16) {
        std::memcpy(kopie, quelle, 16);
        std::memcpy(kopie + n - 16, quelle + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(kopie, quelle, 8);
        std::memcpy(kopie + n - 8, quelle + n - 8, 8);
    } else {
        for (std::size_t k = 0; k < n; ++k) {
            kopie[k] = quelle[k];
        }
    }
}

// Moves the 16 bytes from `von` to `ziel` and returns how many of them, at most `rest`, are
// ASCII: those stand, the others are written over.
inline std::size_t asciiBlock(const char* von, std::size_t rest, char* ziel) {
    const __m128i stueck = _mm_loadu_si128(reinterpret_cast<const __m128i*>(von));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel), stueck);
    return std::min(rest, static_cast<std::size_t>(std::countr_zero(
                              static_cast<unsigned>(_mm_movemask_epi8(stueck)) | 0x10000u)));
}

// A text of at most 32 bytes, as a name is, copied first into 48 bytes of zeros: every block of
// 16 from one of its bytes on can then be read, the zeros after it count as ASCII, and the loop
// needs no look at the end of the text but the count of what is left.
char* kurzNachWindows1252(std::string_view utf8, char* ziel) {
    const std::size_t n = utf8.size();
    alignas(16) char kopie[48] = {};
    kurzKopieren(utf8, kopie);
    const std::string_view text(kopie, n);
    std::size_t i = 0;
    while (i < n) {
        const std::size_t ascii = asciiBlock(kopie + i, n - i, ziel);
        i += ascii;
        ziel += ascii;
        if (i >= n) {
            break;
        }
        // Two bytes, as the umlauts and ß of German names are, decoded here; the byte after the
        // text is a zero, no continuation byte.
        const auto erstes = static_cast<unsigned char>(kopie[i]);
        const auto zweites = static_cast<unsigned char>(kopie[i + 1]);
        if (erstes >= 0xC2 && erstes < 0xE0 && (zweites & 0xC0u) == 0x80u) {
            *ziel++ = rueckweg.unten[((erstes & 0x1Fu) << 6) | (zweites & 0x3Fu)];
            i += 2;
        } else {
            *ziel++ = windows1252Zeichen(text, i);
        }
    }
    return ziel;
}

} // namespace
#endif

char* windows1252Schreiben(std::string_view utf8, char* ziel) {
#if defined(__SSE2__)
    if (utf8.size() <= 32) {
        return kurzNachWindows1252(utf8, ziel);
    }
#endif
    return umwandeln(utf8, ziel, [](std::string_view text, std::size_t& i, char* z) {
        *z = windows1252Zeichen(text, i);
        return z + 1;
    });
}

std::string nachWindows1252(std::string_view utf8) {
    std::string ergebnis(utf8.size() + 16, '\0');
    ergebnis.resize(
        static_cast<std::size_t>(windows1252Schreiben(utf8, ergebnis.data()) - ergebnis.data()));
    return ergebnis;
}

std::string ausWindows1252(std::string_view text) {
    std::string ergebnis;
    ausWindows1252(text, ergebnis);
    return ergebnis;
}

#if defined(__SSE2__)
namespace {

// A text of at most 32 bytes, as a cell is, converted as kurzNachWindows1252 converts one the
// other way: from a copy in 48 bytes of zeros, in blocks of 16 from each byte beyond ASCII on,
// without a look at the end of the text but the count of what is left.
char* kurzNachUtf8(std::string_view text, char* ziel, bool& unbelegt) {
    const std::size_t n = text.size();
    alignas(16) char kopie[48] = {};
    kurzKopieren(text, kopie);
    std::size_t i = 0;
    while (true) {
        const std::size_t ascii = asciiBlock(kopie + i, n - i, ziel);
        i += ascii;
        ziel += ascii;
        if (i >= n) {
            return ziel;
        }
        if (static_cast<unsigned char>(kopie[i]) < 0x80) {
            continue; // a block of ASCII alone
        }
        const Utf8Form& form = hinweg[static_cast<unsigned char>(kopie[i]) - 0x80];
        ++i;
        std::memcpy(ziel, form.bytes, 3);
        ziel += form.laenge;
        unbelegt |= form.unbelegt;
    }
}

} // namespace
#endif

char* utf8Schreiben(std::string_view text, char* ziel, bool& unbelegt) {
#if defined(__SSE2__)
    if (text.size() <= 32) {
        return kurzNachUtf8(text, ziel, unbelegt);
    }
#endif
    return umwandeln(text, ziel, [&unbelegt](std::string_view t, std::size_t& i, char* z) {
        const Utf8Form& form = hinweg[static_cast<unsigned char>(t[i]) - 0x80];
        ++i;
        std::memcpy(z, form.bytes, 3);
        unbelegt |= form.unbelegt;
        return z + form.laenge;
    });
}

namespace {

char* utf8Schreiben(std::string_view text, char* ziel) {
    bool unbelegt = false;
    return brivano::utf8Schreiben(text, ziel, unbelegt);
}

} // namespace

void ausWindows1252(std::string_view text, std::string& ergebnis) {
    // Room for three bytes each and the 16 of a block first, then the pieces are written
    // without a check each.
    ergebnis.resize(3 * text.size() + 16);
    ergebnis.resize(
        static_cast<std::size_t>(utf8Schreiben(text, ergebnis.data()) - ergebnis.data()));
}

bool utf8Ab(std::string_view text, std::size_t ascii) {
    if (ascii == text.size()) {
        return true;
    }
    // A byte of the code page is followed by ASCII as a rule, which no UTF-8 character is: the
    // lead byte and the one after it tell most lines without a full test.
    const auto erstes = static_cast<unsigned char>(text[ascii]);
    const auto zweites = ascii + 1 < text.size() ? static_cast<unsigned char>(text[ascii + 1]) : 0u;
    const bool vielleichtUtf8 = erstes >= 0xC2 && erstes <= 0xF4 && (zweites & 0xC0u) == 0x80u;
    return vielleichtUtf8 && istUtf8(text.substr(ascii));
}

std::string_view alsUtf8(std::string_view text, std::string& puffer) {
    // The ASCII start is looked at once: it is the same in both readings.
    if (utf8Ab(text, asciiLaenge(text))) {
        return text;
    }
    if (puffer.size() < 3 * text.size() + 16) {
        puffer.resize(3 * text.size() + 16);
    }
    // From the start: the ASCII before the first other byte goes with its block.
    const char* ende = utf8Schreiben(text, puffer.data());
    return {puffer.data(), static_cast<std::size_t>(ende - puffer.data())};
}

#if defined(__SSE2__)
namespace {

// Whether the bytes of a block beyond ASCII (`hoch`, one bit each) are characters of two bytes,
// each whole within the block, as the umlauts and ß of German names and the other letters of
// Latin script are: a lead byte C2..DF before each continuation byte 80..BF, and no other.
bool zweiByteZeichen(__m128i block, unsigned hoch) {
    const __m128i fuehrend =
        _mm_and_si128(_mm_cmpgt_epi8(block, _mm_set1_epi8(static_cast<char>(0xC1))),
                      _mm_cmplt_epi8(block, _mm_set1_epi8(static_cast<char>(0xE0))));
    const __m128i folgend = _mm_cmplt_epi8(block, _mm_set1_epi8(static_cast<char>(0xC0)));
    const auto f = static_cast<unsigned>(_mm_movemask_epi8(fuehrend));
    const auto g = static_cast<unsigned>(_mm_movemask_epi8(folgend));
    return (f | g) == hoch && g == ((f << 1) & 0xFFFFu) && (f & 0x8000u) == 0;
}

} // namespace
#endif

bool istUtf8(std::string_view text, bool abgeschnitten) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (true) {
#if defined(__SSE2__)
        // Blocks of ASCII and of whole characters of two bytes in the loop itself; at another
        // block the place of its first byte beyond ASCII from its bit, for the test one by one.
        // A block passed ends with a whole character, so the next begins with one.
        for (; i + 16 <= n; i += 16) {
            const __m128i block =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            const auto hoch = static_cast<unsigned>(_mm_movemask_epi8(block));
            if (hoch != 0 && !zweiByteZeichen(block, hoch)) {
                i += static_cast<std::size_t>(std::countr_zero(hoch));
                break;
            }
        }
#endif
        if (i < n && static_cast<unsigned char>(text[i]) < 0x80) {
            i += asciiLaenge(text.substr(i));
        }
        if (i == n) {
            return true;
        }
        const auto erstes = static_cast<unsigned char>(text[i]);
        if (erstes >= 0xC2 && erstes < 0xE0 && i + 1 < n &&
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
}

bool nurAscii(std::string_view text) {
#if defined(__SSE2__)
    // Without the place of a byte: the blocks after the first 64 are joined and tested at once,
    // the last 16 bytes overlapping those before.
    const char* const daten = text.data();
    const std::size_t n = text.size();
    if (n >= 16) {
        std::size_t i = 0;
        for (; i + 64 <= n; i += 64) {
            if (!ascii64(daten + i)) {
                return false;
            }
        }
        __m128i alle = _mm_loadu_si128(reinterpret_cast<const __m128i*>(daten + n - 16));
        for (; i + 16 <= n; i += 16) {
            alle = _mm_or_si128(alle, _mm_loadu_si128(reinterpret_cast<const __m128i*>(daten + i)));
        }
        return _mm_movemask_epi8(alle) == 0;
    }
#endif
    return asciiLaenge(text) == text.size();
}

} // namespace brivano
