#include "Zahltext.h"

#include "Rechenfehler.h"
#include "Rundung.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace brivano {

void ueberlauf(const char* wo) {
    throw Rechenfehler(Grund::ueberlauf, std::string("Überlauf: ") + wo);
}

namespace {

bool istZiffer(char c) {
    return c >= '0' && c <= '9';
}

std::string_view ohneRandblanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

double textZuZahl(std::string_view text) {
    std::string_view rest = ohneRandblanks(text);
    bool negativ = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negativ = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // Rebuilt in the C form that from_chars reads; from_chars ignores the process locale,
    // which a window toolkit may have switched to German. Kept on the stack: this runs on
    // every keystroke, several times per calculation.
    std::string c_form;
    char kurz[48];
    char* ziel = kurz;
    if (rest.size() + 3 > sizeof kurz) {
        c_form.resize(rest.size() + 3);
        ziel = c_form.data();
    }
    char* ende = ziel;
    *ende++ = '0';
    bool komma = false;
    bool ziffer = false;
    // Up to 15 digits the text is read directly: the whole number of its digits and the power
    // of ten are both exact doubles, so their quotient is the correctly rounded value, the
    // same that from_chars gives.
    std::uint64_t ganz = 0;
    int stellen = 0;
    int nachkomma = 0;
    for (const char c : rest) {
        if (istZiffer(c)) {
            *ende++ = c;
            ziffer = true;
            if (++stellen <= 15) {
                ganz = ganz * 10 + static_cast<std::uint64_t>(c - '0');
            }
            nachkomma += komma ? 1 : 0;
        } else if (c == ',' && !komma) {
            *ende++ = '.';
            komma = true;
        } else {
            throw Rechenfehler(Grund::keineZahl, "keine Zahl: " + std::string(text));
        }
    }
    if (!ziffer) {
        throw Rechenfehler(Grund::keineZahl, "keine Zahl: " + std::string(text));
    }
    if (stellen <= 15) {
        static constexpr double zehnerpotenz[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        double wert = static_cast<double>(ganz);
        if (nachkomma > 0) {
            wert /= zehnerpotenz[nachkomma];
        }
        return negativ ? -wert : wert;
    }
    if (komma) {
        *ende++ = '0';
    }
    double wert = 0.0;
    const auto [gelesen, fehler] = std::from_chars(ziel, ende, wert);
    if (fehler != std::errc() || gelesen != ende || !std::isfinite(wert)) {
        throw Rechenfehler(Grund::ausserhalbBereich,
                           "Zahl außerhalb des Bereichs: " + std::string(text));
    }
    return negativ ? -wert : wert;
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
}

// The text of n / 10^stellen, without trailing zeros: (-1234, 2) gives "-12,34", (70, 3) "0,07".
std::string dezimalText(std::int64_t n, std::size_t stellen) {
    char text[40];
    char* ende = text;
    if (n < 0) {
        *ende++ = '-';
        n = -n;
    }
    char ziffern[24];
    const auto r = std::to_chars(ziffern, ziffern + sizeof ziffern, n);
    auto anzahl = static_cast<std::size_t>(r.ptr - ziffern);
    while (stellen > 0 && ziffern[anzahl - 1] == '0') {
        --anzahl;
        --stellen;
    }
    if (anzahl <= stellen) {
        *ende++ = '0';
        *ende++ = ',';
        std::memset(ende, '0', stellen - anzahl);
        ende += stellen - anzahl;
        std::memcpy(ende, ziffern, anzahl);
        ende += anzahl;
    } else {
        std::memcpy(ende, ziffern, anzahl - stellen);
        ende += anzahl - stellen;
        if (stellen > 0) {
            *ende++ = ',';
            std::memcpy(ende, ziffern + anzahl - stellen, stellen);
            ende += stellen;
        }
    }
    return std::string(text, ende);
}

// Amounts carry few decimals: cents, or 60 and 67 % of cents (three and four places). When
// `zahl` lies within 2^-52 of its own size of a decimal n / 10^k with at most 15 digits, that
// decimal is its 15-digit text, whose last digit rounds at no less than 5 * 10^-16 of the size.
// (The product zahl * 10^k errs by at most half an ulp, 2^-53 of the size, and the test allows
// 2^-53 more.) Four places also catch one and three, whose texts merely lose trailing zeros.
// Returns k and sets `n`, or returns 0 when the number has more places.
std::size_t wenigeStellen(double zahl, std::int64_t& n) {
    for (const auto& [k, zehnerpotenz] : {std::pair<std::size_t, double>{2, 1e2}, {4, 1e4}}) {
        const double t = zahl * zehnerpotenz;
        const double betrag = std::fabs(t);
        if (betrag >= 1e15 - 1) {
            return 0; // n would need more than 15 digits
        }
        // Adding and taking away 1.5 * 2^52 rounds |t| < 2^51 to a whole number, halves to even,
        // in two additions instead of a library call.
        const double gerundet = (t + 0x1.8p52) - 0x1.8p52;
        if (std::fabs(t - gerundet) <= betrag * 0x1p-53) {
            n = static_cast<std::int64_t>(gerundet);
            return k;
        }
    }
    return 0;
}

} // namespace

std::string zahlZuText(double zahl) {
    endlich(zahl, "Zahlentext");
    if (zahl == 0.0) {
        return "0";
    }
    if (std::fabs(zahl) < 1e15 && static_cast<double>(static_cast<std::int64_t>(zahl)) == zahl) {
        // A whole number of at most 15 digits is its own text: hours, classes, whole euros.
        char ganz[24];
        const auto r = std::to_chars(ganz, ganz + sizeof ganz, static_cast<std::int64_t>(zahl));
        return std::string(ganz, r.ptr);
    }
    std::int64_t dezimal = 0;
    if (const std::size_t k = wenigeStellen(zahl, dezimal); k > 0) {
        return dezimalText(dezimal, k);
    }
    char ziffern[20];
    int exponent = 0;
    const std::size_t n = fuenfzehnStellen(std::fabs(zahl), ziffern, exponent);
    // Built in place and copied once: this runs several times for every calculation. The
    // longest text, of the largest or the smallest double, has some 330 characters.
    char text[352];
    char* ende = text;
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
    return std::string(text, ende);
}

std::int16_t textZuGanzzahl(std::string_view text) {
    const double gerundet = rundeHalbGerade(textZuZahl(text));
    if (gerundet < -32768.0 || gerundet > 32767.0) {
        throw Rechenfehler(Grund::ausserhalbBereich,
                           "Ganzzahl außerhalb -32768..32767: " + std::string(text));
    }
    return static_cast<std::int16_t>(gerundet);
}

double textZuZahl(std::string_view text, Eingabe eingabe) {
    try {
        return textZuZahl(text);
    } catch (Rechenfehler& fehler) {
        fehler.zuordnen(eingabe);
        throw;
    }
}

std::int16_t textZuGanzzahl(std::string_view text, Eingabe eingabe) {
    try {
        return textZuGanzzahl(text);
    } catch (Rechenfehler& fehler) {
        fehler.zuordnen(eingabe);
        throw;
    }
}

std::string KUERZEN(std::string_view text) {
    const std::size_t komma = text.find(',');
    const std::size_t p = komma == std::string_view::npos ? 0 : komma + 1;
    if (p > 2) {
        return std::string(text.substr(0, p + 2));
    }
    return std::string(text);
}

} // namespace brivano
