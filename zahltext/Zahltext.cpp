#include "Zahltext.h"
#include "Pufferschreiben.h"
#include "Zahlschreiben.h"

#include "Rechenfehler.h"
#include "Rundung.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

// libstdc++ converts doubles with from_chars and to_chars; the libc++ of emscripten, which
// builds the web page, converts only whole numbers so. It announces the full support by the
// feature macro.
#if defined(__cpp_lib_to_chars)
#define BRIVANO_GLEITKOMMA_CHARCONV 1
#else
#define BRIVANO_GLEITKOMMA_CHARCONV 0
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#endif

// The number texts of Zahltext.h and of its writers into fields and buffers (Zahlschreiben.h),
// in one file: reading and writing share the powers of ten and the rule where KUERZEN cuts.

namespace brivano {

void ueberlauf(const char* wo) {
    throw Rechenfehler(Grund::ueberlauf, std::string("Überlauf: ") + wo);
}

void ausserhalbListe(const char* was, Eingabe eingabe) {
    throw Rechenfehler(Grund::ausserhalbListe, was, eingabe);
}

namespace {

bool istZiffer(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void keineZahl(std::string_view text, Eingabe eingabe) {
    throw Rechenfehler(Grund::keineZahl, "keine Zahl", text, eingabe);
}

constexpr double zehnerpotenz[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A whole number of at most 15 digits as a double, through the signed conversion: one
// instruction, where the unsigned one of 64 bits takes several.
inline double alsDouble(std::uint64_t n) {
    return static_cast<double>(static_cast<std::int64_t>(n));
}

// A text of more than 15 digits, rebuilt in the C form that from_chars reads; from_chars
// ignores the process locale, which a window toolkit may have switched to German.
double langeZahl(std::string_view text, std::string_view ziffern, Eingabe eingabe) {
    std::string c_form = "0";
    c_form.reserve(ziffern.size() + 2);
    for (const char c : ziffern) {
        c_form += c == ',' ? '.' : c;
    }
    if (c_form.back() == '.') {
        c_form += '0';
    }
    double wert = 0.0;
    const char* ende = c_form.data() + c_form.size();
#if BRIVANO_GLEITKOMMA_CHARCONV
    const auto [gelesen, fehler] = std::from_chars(c_form.data(), ende, wert);
    const bool gelungen = fehler == std::errc() && gelesen == ende;
#else
    // The C library's reading, correctly rounded as from_chars; the page's library is always in
    // the C locale, so the point is the decimal separator. A result too large or too small
    // for a double sets ERANGE, as from_chars reports result_out_of_range.
    char* gelesen = nullptr;
    errno = 0;
    wert = std::strtod(c_form.c_str(), &gelesen);
    const bool gelungen = errno == 0 && gelesen == ende;
#endif
    if (!gelungen || !std::isfinite(wert)) {
        throw Rechenfehler(Grund::ausserhalbBereich, "Zahl außerhalb des Bereichs", text, eingabe);
    }
    return wert;
}

} // namespace

// Every form textZuZahl reads: blanks around, a sign of either kind, more than 15 digits. Kept
// out of the unnamed namespace, so that the compiler does not fold it into textZuZahl, whose
// direct reading of the plain form stays cheap that way.
double textZuZahlAllgemein(std::string_view text, Eingabe eingabe) {
    const char* p = text.data();
    const char* ende = p + text.size();
    while (p < ende && *p == ' ') {
        ++p;
    }
    while (ende > p && ende[-1] == ' ') {
        --ende;
    }
    bool negativ = false;
    if (p < ende && (*p == '-' || *p == '+')) {
        negativ = *p == '-';
        ++p;
    }
    // Up to 15 digits the text is read directly: the whole number of its digits and the power
    // of ten are both exact doubles, so their quotient is the correctly rounded value, the
    // same that from_chars gives. This runs on every keystroke, several times per calculation.
    const char* const ziffern = p;
    std::uint64_t ganz = 0; // wraps beyond 19 digits, unused beyond 15
    const auto lesen = [&] {
        const char* anfang = p;
        while (p < ende && istZiffer(*p)) {
            ganz = ganz * 10 + static_cast<std::uint64_t>(*p - '0');
            ++p;
        }
        return static_cast<std::size_t>(p - anfang);
    };
    const std::size_t vorkomma = lesen();
    std::size_t nachkomma = 0;
    if (p < ende && *p == ',') {
        ++p;
        nachkomma = lesen();
    }
    if (p != ende || vorkomma + nachkomma == 0) {
        keineZahl(text, eingabe);
    }
    double wert = 0.0;
    if (vorkomma + nachkomma <= 15) {
        wert = alsDouble(ganz);
        if (nachkomma > 0) {
            wert /= zehnerpotenz[nachkomma];
        }
    } else {
        wert = langeZahl(text, std::string_view(ziffern, static_cast<std::size_t>(ende - ziffern)),
                         eingabe);
    }
    return negativ ? -wert : wert;
}

namespace {

// A one in each byte of a word, and the high bits of its bytes.
template <class Wort> constexpr Wort einsen = static_cast<Wort>(~Wort{0} / 0xFF);
template <class Wort> constexpr Wort hoch = static_cast<Wort>(einsen<Wort> * 0x80);

// The high bit of each byte of `wort` that is a comma; exact up to the first comma, the lowest
// that the subtraction makes negative without a borrow from below.
template <class Wort> constexpr Wort kommaBytes(Wort wort) {
    const Wort ohneKomma = wort ^ static_cast<Wort>(',' * einsen<Wort>);
    return static_cast<Wort>((ohneKomma - einsen<Wort>)&~ohneKomma & hoch<Wort>);
}

// The value of a text of two to four characters (in 32 bits) or five to eight (in 64), digits
// and at most one comma, read as one word in a few steps without a loop: the comma found and
// taken out, every character tested at once, the digits joined in two or three
// multiplications, each joining neighbours into a lane twice as wide. Returns false for every
// other text (a sign among them), which is read in the plain way. A loop over the characters
// costs about 11 instructions for each; the word of 64 bits about 25 more than that of 32 for a
// short text.
template <class Wort> bool wortLesen(std::string_view text, double& wert) {
    constexpr int bits = 8 * sizeof(Wort);
    const std::size_t n = text.size();
    const char* p = text.data();
    // The first character in the lowest byte, zero bytes after the last; two loads of half a
    // word that overlap.
    using Haelfte = std::conditional_t<sizeof(Wort) == 8, std::uint32_t, std::uint16_t>;
    Haelfte vorn = 0;
    Haelfte hinten = 0;
    std::memcpy(&vorn, p, sizeof vorn);
    std::memcpy(&hinten, p + n - sizeof hinten, sizeof hinten);
    Wort wort = static_cast<Wort>(vorn | Wort{hinten} << (8 * (n - sizeof hinten)));
    std::size_t stellen = n;
    std::size_t nachkomma = 0;
    if (const Wort kommas = kommaBytes(wort); kommas != 0) {
        const int komma = std::countr_zero(kommas) / 8;
        const auto davor = static_cast<Wort>((Wort{1} << (8 * komma)) - 1);
        wort = static_cast<Wort>((wort & davor) | ((wort >> 8) & ~davor));
        stellen = n - 1;
        nachkomma = n - 1 - static_cast<std::size_t>(komma);
    }
    // Each of the `stellen` bytes a digit: neither below '0' nor above '9' (which 0x46 lifts to
    // 0x80); a carry or a borrow between bytes starts only at one that is not.
    const Wort maske = static_cast<Wort>(~Wort{0} >> (bits - 8 * stellen));
    const auto nullen = static_cast<Wort>('0' * einsen<Wort>);
    if (((static_cast<Wort>(wort + 0x46 * einsen<Wort>) | static_cast<Wort>(wort - nullen)) &
         hoch<Wort> & maske) != 0) {
        return false;
    }
    // The digits as those of a number with leading zeros, the first in the lowest byte; then
    // pairs, fours and eights.
    Wort z = static_cast<Wort>(((wort - nullen) & maske) << (bits - 8 * stellen));
    z = static_cast<Wort>(z * 10 + (z >> 8));
    std::uint32_t zahl = 0;
    if constexpr (sizeof(Wort) == 8) {
        zahl = static_cast<std::uint32_t>(
            ((z & 0x000000FF000000FFu) * (100 + (1000000ull << 32)) +
             ((z >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32))) >>
            32);
    } else {
        zahl = ((z & 0x00FF00FFu) * (1 + (100u << 16))) >> 16;
    }
    wert = static_cast<double>(zahl) / zehnerpotenz[nachkomma];
    return true;
}

} // namespace

namespace {

// textZuZahl, a failure naming `eingabe` where it is thrown: a failure caught only to name the
// input and thrown again would cost a second unwinding, some 20,000 instructions for every line
// of a batch whose gross or setting is no number.
inline double zahlLesen(std::string_view text, Eingabe eingabe) {
    // The plain form, as the program writes its numbers (an optional minus, up to 15 digits and
    // at most one comma), is read here directly, every other form by textZuZahlAllgemein.
    // Reading every text there costs a batch line about 64 instructions more (of 7,500). Half
    // the texts a batch line reads are one digit, "0" above all: read first, in a few
    // instructions.
    if (text.size() == 1 && istZiffer(text[0])) {
        return text[0] - '0';
    }
    if (double wert = 0; text.size() - 2 <= 2
                             ? wortLesen<std::uint32_t>(text, wert)
                             : text.size() - 5 <= 3 && wortLesen<std::uint64_t>(text, wert)) {
        return wert;
    }
    const char* p = text.data();
    const char* const ende = p + text.size();
    const bool negativ = p < ende && *p == '-';
    p += negativ ? 1 : 0;
    const char* const ziffern = p;
    std::uint64_t ganz = 0;
    while (p < ende && istZiffer(*p)) {
        ganz = ganz * 10 + static_cast<std::uint64_t>(*p - '0');
        ++p;
    }
    std::size_t stellen = static_cast<std::size_t>(p - ziffern);
    std::size_t nachkomma = 0;
    if (p < ende && *p == ',') {
        const char* const komma = ++p;
        while (p < ende && istZiffer(*p)) {
            ganz = ganz * 10 + static_cast<std::uint64_t>(*p - '0');
            ++p;
        }
        nachkomma = static_cast<std::size_t>(p - komma);
        stellen += nachkomma;
    }
    if (p != ende || stellen == 0 || stellen > 15) [[unlikely]] {
        return textZuZahlAllgemein(text, eingabe);
    }
    const double wert = alsDouble(ganz) / zehnerpotenz[nachkomma];
    return negativ ? -wert : wert;
}

} // namespace

double textZuZahl(std::string_view text) {
    return zahlLesen(text, Eingabe::keine);
}

namespace {

std::size_t ohneEndnullen(const char (&ziffern)[20], std::size_t n) {
    while (n > 1 && ziffern[n - 1] == '0') {
        --n;
    }
    return n;
}

// The significant digits of `betrag` (> 0) rounded to 15, trailing zeros dropped, and the
// decimal exponent of the first. Returns the number of digits.
std::size_t fuenfzehnStellen(double betrag, char (&ziffern)[20], int& exponent) {
    const auto lesen = [&](const char* anfang, const char* ende) {
        // "d.ddde+XX" -> digits without the point, and the exponent.
        std::size_t n = 0;
        const char* p = anfang;
        for (; p < ende && *p != 'e'; ++p) {
            if (*p != '.') {
                ziffern[n++] = *p;
            }
        }
        std::from_chars(p + 1 + (p[1] == '+'), ende, exponent);
        return n;
    };
    char puffer[40];
#if !BRIVANO_GLEITKOMMA_CHARCONV
    // Without to_chars for doubles: the digits below are in every case those of "%.14e" (15
    // significant digits, correctly rounded, halves to even), which the C library writes.
    const int laenge = std::snprintf(puffer, sizeof puffer, "%.14e", betrag);
    return ohneEndnullen(ziffern, lesen(puffer, puffer + laenge));
#else
    // The shortest text that reads back as the same double (a fast conversion): for a normal
    // number with at most 15 digits these are exactly the digits of "%.15G"; longer ones are
    // rounded at the 15th digit, unless their tail is exactly a half, where only the slow
    // exact conversion knows on which side the double lies.
    const auto exakt = [&] {
        const auto r = std::to_chars(puffer, puffer + sizeof puffer, betrag,
                                     std::chars_format::scientific, 14);
        return lesen(puffer, r.ptr);
    };
    if (betrag < std::numeric_limits<double>::min()) {
        return ohneEndnullen(ziffern, exakt()); // subnormal: fewer digits than 15 hold
    }
    const auto r =
        std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::scientific);
    std::size_t n = lesen(puffer, r.ptr);
    if (n == 16 && ziffern[15] == '5') {
        return ohneEndnullen(ziffern, exakt());
    }
    if (n > 15) {
        n = 15;
        if (ziffern[15] >= '5') {
            std::size_t i = n;
            while (i > 0 && ziffern[i - 1] == '9') {
                ziffern[--i] = '0';
            }
            if (i == 0) {
                ziffern[0] = '1';
                ++exponent;
            } else {
                ++ziffern[i - 1];
            }
        }
    }
    return ohneEndnullen(ziffern, n);
#endif
}

constexpr std::uint64_t ganzePotenz[20] = {1,
                                           10,
                                           100,
                                           1000,
                                           10000,
                                           100000,
                                           1000000,
                                           10000000,
                                           100000000,
                                           1000000000,
                                           10000000000,
                                           100000000000,
                                           1000000000000,
                                           10000000000000,
                                           100000000000000,
                                           1000000000000000,
                                           10000000000000000,
                                           100000000000000000,
                                           1000000000000000000,
                                           10000000000000000000u};

constexpr char paare[] = "00010203040506070809101112131415161718192021222324252627282930"
                         "31323334353637383940414243444546474849505152535455565758596061"
                         "6263646566676869707172737475767778798081828384858687888990919293"
                         "949596979899";

// Writes exactly `stellen` digits of n < 10^stellen, leading zeros included, ending at `ende`;
// two digits at a time, in blocks of eight that 32 bits hold.
void festeStellen(char* ende, std::uint64_t n, std::size_t stellen) {
    for (; stellen > 8; stellen -= 8) {
        auto block = static_cast<std::uint32_t>(n % 100000000);
        n /= 100000000;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t vorn = block / 100;
            ende -= 2;
            std::memcpy(ende, paare + 2 * (block - 100 * vorn), 2);
            block = vorn;
        }
    }
    auto rest = static_cast<std::uint32_t>(n);
    for (; stellen >= 2; stellen -= 2) {
        const std::uint32_t vorn = rest / 100;
        ende -= 2;
        std::memcpy(ende, paare + 2 * (rest - 100 * vorn), 2);
        rest = vorn;
    }
    if (stellen == 1) {
        *--ende = static_cast<char>('0' + rest);
    }
}

} // namespace

// The digits of n (at least 10000) without leading zeros.
char* zahlschreiben::langSchreiben(char* ziel, std::uint64_t n) {
    std::size_t stellen = 5;
    while (stellen < 20 && n >= ganzePotenz[stellen]) {
        ++stellen;
    }
    festeStellen(ziel + stellen, n, stellen);
    return ziel + stellen;
}

namespace {

using namespace zahlschreiben;

// KUERZEN cuts after the second decimal when the comma stands at the third character or later
// (at index `komma` >= 2); the two decimals it keeps may end in zeros ("1234,50").
constexpr bool kuerztNachKomma(std::size_t komma) {
    return komma >= 2;
}

static_assert(std::endian::native == std::endian::little, "the digits are laid out in bytes");

// The eight decimal digits of n < 10^8, leading zeros included, as the values 0 to 9 in the
// bytes of a word, the first digit in the lowest byte, where memory holds it first: the word
// split into two lanes of four digits, then four of two, then eight of one, each lane divided
// by a multiplication that cannot reach into the next. A loop writing two digits at a time
// costs about twice the instructions.
inline std::uint64_t achtZiffern(std::uint32_t n) {
    const std::uint64_t vorn = n / 10000;
    std::uint64_t x = vorn | ((n - vorn * 10000) << 32);
    const std::uint64_t hundert = ((x * 10486) >> 20) & 0x0000007F0000007Fu; // each lane / 100
    x = hundert | ((x - hundert * 100) << 16);
    const std::uint64_t zehn = ((x * 103) >> 10) & 0x000F000F000F000Fu; // each lane / 10
    return zehn | ((x - zehn * 10) << 8);
}

// The digit values of achtZiffern as characters.
constexpr std::uint64_t nullZeichen = 0x3030303030303030u;

void achtSpeichern(char* ziel, std::uint64_t ziffern) {
    std::memcpy(ziel, &ziffern, 8);
}

// Writes the text of n / 10^stellen (10^14 <= n < 10^15, stellen <= 19) without trailing zeros
// from `anfang` on, after the sign, and returns the new end: (123400000000000, 12) gives
// "123,4", (700000000000000, 16) "0,07". The 15 digits are laid out in a buffer once; the whole
// part and the decimals are moved from it in two stores of 16 bytes, which may reach 32 bytes
// past `anfang`. With `kuerzen` the text is cut as KUERZEN cuts it. `wert` becomes the value of
// the text written, without its sign, as reading gives it: n / 10^stellen, or the cut digits /
// 100, all exact doubles, so the quotient is the correctly rounded value. Where KUERZEN would
// cut the text written uncut, `gekuerzt` (unless null) becomes the value of the cut text in the
// same way.
char* stellenSchreiben(char* anfang, bool negativ, std::uint64_t n, std::size_t stellen,
                       bool kuerzen, double& wert, double* gekuerzt) {
    const std::uint64_t vorn = achtZiffern(static_cast<std::uint32_t>(n / 100000000));
    const std::uint64_t hinten = achtZiffern(static_cast<std::uint32_t>(n % 100000000));
    // "0" and the 15 digits, then zeros for the second store's reach.
    char ziffern[32];
    achtSpeichern(ziffern, vorn + nullZeichen);
    achtSpeichern(ziffern + 8, hinten + nullZeichen);
    achtSpeichern(ziffern + 16, nullZeichen);
    achtSpeichern(ziffern + 24, nullZeichen);
    // The trailing zeros of the 15 digits: the last digits are the word's highest bytes.
    const auto endnullen = static_cast<std::size_t>(hinten != 0 ? std::countl_zero(hinten) / 8
                                                                : 8 + std::countl_zero(vorn) / 8);
    wert = alsDouble(n) / zehnerpotenz[stellen];
    // The decimals written, without trailing zeros; the whole part is "0" below 1.
    const std::size_t nachkomma = stellen > endnullen ? stellen - endnullen : 0;
    std::size_t ganz = 1;
    if (stellen < 15) {
        ganz = 15 - stellen;
        std::memcpy(anfang, ziffern + 1, 16);
        anfang[ganz] = ',';
        std::memcpy(anfang + ganz + 1, ziffern + 1 + ganz, 16);
    } else {
        std::memcpy(anfang, "0,000000", 8);
        std::memcpy(anfang + 2 + (stellen - 15), ziffern + 1, 16);
    }
    if (nachkomma == 0) {
        return anfang + ganz;
    }
    // KUERZEN cuts after the second decimal (which may be 0) where there are more and the comma
    // stands late enough.
    if (nachkomma > 2 && kuerztNachKomma(ganz + (negativ ? 1 : 0)) &&
        (kuerzen || gekuerzt != nullptr)) {
        const double abgeschnitten = alsDouble(n / ganzePotenz[stellen - 2]) / 100;
        if (kuerzen) {
            wert = abgeschnitten;
            return anfang + ganz + 3;
        }
        *gekuerzt = abgeschnitten;
    }
    return anfang + ganz + 1 + nachkomma;
}

__extension__ typedef unsigned __int128 u128;

// The exact 15-digit rounding of `betrag` (> 0) from its bits, for 2^-16 <= betrag < 10^15: the
// double is m * 2^-k, so betrag * 10^s is the exact quotient m * 10^s / 2^k of whole numbers,
// which 128 bits hold for s <= 19. Sets n (10^14 <= n < 10^15, trailing zeros kept) and s with
// n / 10^s the rounded value, exact halves to the even neighbour as "%.15G" rounds them.
// Returns false outside that range.
bool genaueStellen(double betrag, std::uint64_t& n, int& s) {
    if (!(betrag >= 0x1p-16 && betrag < 1e15)) {
        return false;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &betrag, sizeof bits);
    const int zweierexponent = static_cast<int>(bits >> 52) - 1023; // floor(log2 betrag)
    // floor(log10 2^e) <= floor(log10 betrag) <= one more, so s is the right count of decimals
    // or one too many.
    s = 14 - ((zweierexponent * 78913) >> 18);
    // Mostly the product in doubles decides: below 2^50 it errs by at most 2^-4 from the exact
    // betrag * 10^s (10^s is an exact double), so where it lies less than 0.4375 from a whole
    // number, that is the exact product's nearest, and no half. The 128-bit way costs about 40
    // instructions more.
    const int geschaetzt = s;
    double y = betrag * zehnerpotenz[s];
    if (y >= 1e15) {
        --s;
        y = betrag * zehnerpotenz[s];
    }
    if (const double r = (y + 0x1.8p52) - 0x1.8p52;
        std::fabs(y - r) < 0.4375 && r >= 1e14 && r < 1e15) {
        n = static_cast<std::uint64_t>(static_cast<std::int64_t>(r));
        return true;
    }
    s = geschaetzt;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int k = 52 - zweierexponent; // between 3 and 68 in this range
    u128 produkt = static_cast<u128>(m) * ganzePotenz[s];
    if ((produkt >> k) >= ganzePotenz[15]) {
        --s;
        produkt = static_cast<u128>(m) * ganzePotenz[s];
    }
    n = static_cast<std::uint64_t>(produkt >> k);
    const u128 rest = produkt & ((static_cast<u128>(1) << k) - 1);
    const u128 haelfte = static_cast<u128>(1) << (k - 1);
    if (rest > haelfte || (rest == haelfte && (n & 1) != 0)) {
        ++n;
        if (n == ganzePotenz[15]) {
            n = ganzePotenz[14];
            --s;
        }
    }
    return s >= 0;
}

// The length of KUERZEN of `text`: up to the second decimal when the first comma is one that
// KUERZEN cuts after.
std::size_t gekuerzteLaenge(std::string_view text) {
    // A loop over the few characters of a number text, no search call.
    std::size_t komma = 0;
    while (komma < text.size() && text[komma] != ',') {
        ++komma;
    }
    return komma < text.size() && kuerztNachKomma(komma) ? std::min(text.size(), komma + 3)
                                                         : text.size();
}

// Very large and very small numbers, rare in any calculation, from their shortest digits.
char* seltenSchreiben(double zahl, char* ziel, double& wert) {
    char ziffern[20];
    int exponent = 0;
    const std::size_t n = fuenfzehnStellen(std::fabs(zahl), ziffern, exponent);
    char* ende = ziel;
    if (zahl < 0) {
        *ende++ = '-';
    }
    const auto anhaengen = [&](const char* von, std::size_t anzahl) {
        std::memcpy(ende, von, anzahl);
        ende += anzahl;
    };
    const auto nullen = [&](std::size_t anzahl) {
        std::memset(ende, '0', anzahl);
        ende += anzahl;
    };
    if (exponent < 0) {
        anhaengen("0,", 2);
        nullen(static_cast<std::size_t>(-exponent - 1));
        anhaengen(ziffern, n);
    } else if (const auto ganzStellen = static_cast<std::size_t>(exponent) + 1; n <= ganzStellen) {
        anhaengen(ziffern, n);
        nullen(ganzStellen - n);
    } else {
        anhaengen(ziffern, ganzStellen);
        *ende++ = ',';
        anhaengen(ziffern + ganzStellen, n - ganzStellen);
    }
    try {
        wert = textZuZahl(std::string_view(ziel, static_cast<std::size_t>(ende - ziel)));
    } catch (const Rechenfehler&) {
        // Next to the largest double, 15 digits round beyond it: the text does not read back.
        wert = std::numeric_limits<double>::quiet_NaN();
    }
    return ende;
}

// Every number that centSchreiben leaves: writes its text from `ziel` on and returns the end,
// with `kuerzen` cut as KUERZEN cuts it; `wert` becomes the number that reading the written text
// gives (textZuZahl of it), known here without reading it, or NaN when reading it fails;
// `gekuerzt` as stellenSchreiben sets it, left alone where KUERZEN cuts nothing or the value of
// the cut text is not at hand.
char* allgemeinSchreiben(double zahl, char* ziel, double& wert, bool kuerzen, double* gekuerzt) {
    endlich(zahl, "Zahlentext");
    const bool negativ = zahl < 0;
    char* const anfang = negativ ? ziel + 1 : ziel;
    *ziel = '-';
    const double betrag = std::fabs(zahl);
    // The exact rounding to a decimal n / 10^k of at most 15 digits.
    std::uint64_t n = 0;
    char* ende = nullptr;
    if (int s = 0; genaueStellen(betrag, n, s)) {
        ende = stellenSchreiben(anfang, negativ, n, static_cast<std::size_t>(s), kuerzen, wert,
                                gekuerzt);
    } else {
        ende = seltenSchreiben(zahl, ziel, wert);
        if (kuerzen) {
            const std::string_view text(ziel, static_cast<std::size_t>(ende - ziel));
            if (const std::size_t laenge = gekuerzteLaenge(text); laenge < text.size()) {
                wert = textZuZahl(text.substr(0, laenge));
                ende = ziel + laenge;
            }
        }
        return ende;
    }
    wert = negativ ? -wert : wert;
    if (gekuerzt != nullptr && negativ) {
        *gekuerzt = -*gekuerzt;
    }
    return ende;
}

// Writes the text of `zahl` from `ziel` on and returns its end; `wert` becomes the number that
// reading the text back gives (textZuZahl of it), known here without reading it, or NaN when
// reading it fails; `kuerzen` and `gekuerzt` as for allgemeinSchreiben. Inline in each writer
// into a field: a call less for every figure.
[[gnu::always_inline]] inline char* zahlSchreiben(double zahl, char* ziel, double& wert,
                                                  bool kuerzen = false,
                                                  double* gekuerzt = nullptr) {
    if (char* ende = centSchreiben(zahl, ziel, &wert, kuerzen)) {
        return ende;
    }
    return allgemeinSchreiben(zahl, ziel, wert, kuerzen, gekuerzt);
}

// Out of line, as ausserhalbListe is, for the same reason.
[[noreturn, gnu::noinline]] void ganzzahlAusserhalb(std::string_view text, Eingabe eingabe) {
    throw Rechenfehler(Grund::ausserhalbBereich, "Ganzzahl außerhalb -32768..32767", text, eingabe);
}

inline std::int16_t ganzzahlAus(double zahl, std::string_view text,
                                Eingabe eingabe = Eingabe::keine) {
    const double gerundet = rundeHalbGerade(zahl);
    if (gerundet < -32768.0 || gerundet > 32767.0) {
        ganzzahlAusserhalb(text, eingabe);
    }
    return static_cast<std::int16_t>(gerundet);
}

// Puts the text written from `text` to `ende` into `feld`, keeping its storage: appending copies
// without the checks of a replacement.
void insFeld(std::string& feld, const char* text, const char* ende) {
    feld.clear();
    feld.append(text, static_cast<std::size_t>(ende - text));
}

} // namespace

// allgemeinSchreiben for a writer that needs no value; out of line, so that the cents need no
// stack frame.
char* zahlschreiben::ohneWertSchreiben(double zahl, char* ziel) {
    double wert = 0;
    return allgemeinSchreiben(zahl, ziel, wert, false, nullptr);
}

std::string zahlZuText(double zahl) {
    char text[zahltextPlatz];
    double wert = 0;
    return std::string(text, zahlSchreiben(zahl, text, wert));
}

double zahlZuText(double zahl, std::string& feld) {
    char text[zahltextPlatz];
    double wert = 0;
    char* ende = zahlSchreiben(zahl, text, wert);
    insFeld(feld, text, ende);
    return wert;
}

double zahlZuText(double zahl, std::string& feld, double& gekuerzt) {
    char text[zahltextPlatz];
    double wert = 0;
    gekuerzt = std::numeric_limits<double>::quiet_NaN();
    char* ende = zahlSchreiben(zahl, text, wert, false, &gekuerzt);
    insFeld(feld, text, ende);
    return wert;
}

double gekuerztZuText(double zahl, std::string& feld) {
    char text[zahltextPlatz];
    double wert = 0;
    const char* ende = zahlSchreiben(zahl, text, wert, true);
    insFeld(feld, text, ende);
    return wert;
}

void zahlAnhaengen(std::string& ziel, double zahl) {
    char text[zahltextPlatz];
    double wert = 0;
    char* ende = zahlSchreiben(zahl, text, wert);
    ziel.append(text, static_cast<std::size_t>(ende - text));
}

std::int16_t textZuGanzzahl(std::string_view text) {
    // A class, a rate, "0": most settings are one digit. Without this a batch line costs about
    // 480 instructions more (of 7,500).
    if (text.size() == 1 && istZiffer(text[0])) {
        return static_cast<std::int16_t>(text[0] - '0');
    }
    return ganzzahlAus(textZuZahl(text), text);
}

std::int16_t ganzzahlVon(double wert, std::string_view text) {
    return ganzzahlAus(gelesen(wert, text), text);
}

// The readings that name the input at fault; the one-digit texts before them are read inline
// (Zahltext.h).
double mehrstelligZuZahl(std::string_view text, Eingabe eingabe) {
    return zahlLesen(text, eingabe);
}

std::int16_t mehrstelligZuGanzzahl(std::string_view text, Eingabe eingabe) {
    return ganzzahlAus(zahlLesen(text, eingabe), text, eingabe);
}

std::string KUERZEN(std::string_view text) {
    return std::string(text.substr(0, gekuerzteLaenge(text)));
}

double KUERZEN(std::string& feld, double wert) {
    return KUERZEN(feld, wert, std::numeric_limits<double>::quiet_NaN());
}

double KUERZEN(std::string& feld, double wert, double gekuerzt) {
    const std::size_t laenge = gekuerzteLaenge(feld);
    if (laenge < feld.size()) {
        feld.resize(laenge);
        return std::isnan(gekuerzt) ? textZuZahl(feld) : gekuerzt;
    }
    return wert;
}

} // namespace brivano
