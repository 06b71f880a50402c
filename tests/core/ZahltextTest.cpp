#include "zahltext/Zahltext.h"
#include "tests/support/Feldrechnung.h"
#include "tests/support/Zeilenname.h"
#include "zahltext/Pufferschreiben.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Rundung.h"
#include "zahltext/Zahlschreiben.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace brivano;

namespace {

struct Lesezeile {
    const char* name;
    const char* text;
    double zahl;
};

class Zahlenlesen : public testing::TestWithParam<Lesezeile> {};

TEST_P(Zahlenlesen, ReadsGermanNumberTexts) {
    EXPECT_EQ(textZuZahl(GetParam().text), GetParam().zahl);
}

const Lesezeile lesezeilen[] = {
    {"Zero", "0", 0},
    {"WholeNumber", "2500", 2500},
    {"DecimalComma", "12,5", 12.5},
    {"MinusSign", "-3", -3},
    {"PlusSign", "+4", 4},
    {"LeadingZeros", "007", 7},
    {"NoDigitBeforeTheComma", ",5", 0.5},
    {"NoDigitAfterTheComma", "1,", 1},
    {"BlanksAround", " 12,5 ", 12.5},
    {"BlankBeforeALeadingComma", " ,5", 0.5},
    {"PlusBeforeALeadingComma", "+,5", 0.5},
    {"NegativeFraction", "-0,5", -0.5},
    {"FifteenDigits", "2142,85714285714", 2142.85714285714},
};

INSTANTIATE_TEST_SUITE_P(TextZuZahl, Zahlenlesen, testing::ValuesIn(lesezeilen), Zeilenname{});

struct Textzeile {
    const char* name;
    const char* text;
};

class KeineZahl : public testing::TestWithParam<Textzeile> {};

TEST_P(KeineZahl, RejectsWhatIsNoNumber) {
    EXPECT_THROW(textZuZahl(GetParam().text), Rechenfehler);
}

const Textzeile keineZahlen[] = {
    {"Empty", ""},
    {"Blank", " "},
    {"LoneMinus", "-"},
    {"LonePlus", "+"},
    {"LoneComma", ","},
    {"MinusAndComma", "-,"},
    {"Letters", "abc"},
    {"TrailingLetter", "12a"},
    {"GroupingDot", "1.000"},
    {"TwoCommas", "1,2,3"},
    {"Exponent", "1e5"},
    {"CapitalExponent", "1E5"},
    {"BlankAfterTheSign", "- 5"},
    {"BlankBetweenDigits", "1 000"},
    {"Hexadecimal", "0x10"},
    {"Infinity", "inf"},
    {"NotANumber", "nan"},
    {"PromptTextOfThePremiumField", "hier PV_Beitrag in €"},
    {"LeadingTab", "\t5"},
};

INSTANTIATE_TEST_SUITE_P(TextZuZahl, KeineZahl, testing::ValuesIn(keineZahlen), Zeilenname{});

} // namespace

TEST(TextZuZahl, OverflowToInfinityIsNoNumber) {
    EXPECT_THROW(textZuZahl(std::string(400, '9')), Rechenfehler);
}

// A front end escapes the text at fault, so the failure keeps it apart from its own words, an
// empty text and one with a NUL, where what() ends, included.
TEST(TextZuZahl, FailureKeepsTheTextAtFaultApart) {
    for (const std::string& text :
         {std::string("1: 2\x1B"), std::string(), std::string("3\0x", 3)}) {
        try {
            textZuZahl(text);
            ADD_FAILURE() << text << " must fail";
        } catch (const Rechenfehler& f) {
            EXPECT_EQ(f.was(), "keine Zahl");
            EXPECT_EQ(f.text(), text);
            EXPECT_EQ(std::string(f.what()), ("keine Zahl: " + text).c_str());
        }
    }
    try {
        zahlZuText(std::numeric_limits<double>::infinity());
        ADD_FAILURE() << "infinity must fail";
    } catch (const Rechenfehler& f) {
        EXPECT_EQ(f.text(), std::nullopt);
        EXPECT_EQ(f.was(), f.what());
    }
}

namespace {

struct Schreibzeile {
    const char* name;
    double zahl;
    const char* text;
};

class Zahlenschreiben : public testing::TestWithParam<Schreibzeile> {};

TEST_P(Zahlenschreiben, FifteenSignificantDigitsPositional) {
    EXPECT_EQ(zahlZuText(GetParam().zahl), GetParam().text);
}

const Schreibzeile schreibzeilen[] = {
    {"RoundedToFifteenDigits", 2142.857142857143, "2142,85714285714"},
    {"WholeNumberWithoutComma", 2250, "2250"},
    {"Zero", 0, "0"},
    {"NegativeZeroWithoutSign", -0.0, "0"},
    {"SmallFractionPositional", 0.00001, "0,00001"},
    {"QuadrillionPositional", 1e15, "1000000000000000"},
    {"HugeNumberPositional", 1e20, "100000000000000000000"},
    {"Negative", -47.4, "-47,4"},
    {"DecimalHeldJustBelowItself", 16.06, "16,06"},
    {"OneDigitBeforeTheComma", (30 * (100.0 / 35)) / 100 * 9, "7,71428571428572"},
    {"SumOfTenthsReadsAsThreeTenths", 0.1 + 0.2, "0,3"},
    {"SixteenthDigitRounded", 123456789012345.6, "123456789012346"},
    {"Cents", 1739.52, "1739,52"},
    {"NegativeSmallFractionRounded", -0.000123456789012345678, "-0,000123456789012346"},
};

INSTANTIATE_TEST_SUITE_P(ZahlZuText, Zahlenschreiben, testing::ValuesIn(schreibzeilen),
                         Zeilenname{});

} // namespace

TEST(ZahlZuText, NonFiniteIsAFailure) {
    EXPECT_THROW(zahlZuText(std::numeric_limits<double>::infinity()), Rechenfehler);
    EXPECT_THROW(zahlZuText(-std::numeric_limits<double>::infinity()), Rechenfehler);
    EXPECT_THROW(zahlZuText(std::nan("")), Rechenfehler);
}

namespace {

struct Rueckzeile {
    const char* name;
    double zahl;
};

class Rueckweg : public testing::TestWithParam<Rueckzeile> {};

TEST_P(Rueckweg, ReadsBackAsTheSameText) {
    const std::string text = zahlZuText(GetParam().zahl);
    EXPECT_EQ(zahlZuText(textZuZahl(text)), text);
}

const Rueckzeile rueckzeilen[] = {
    {"ManyDecimals", 2142.857142857143},
    {"SmallFraction", 1e-7},
    {"SmallestSubnormal", 5e-324},
    {"Huge", 1e300},
    {"Negative", -936.498},
};

INSTANTIATE_TEST_SUITE_P(ZahlZuText, Rueckweg, testing::ValuesIn(rueckzeilen), Zeilenname{});

} // namespace

namespace {

// The text of C's "%.14e" digits laid out positionally: the rule zahlZuText must keep, built
// the plain slow way.
std::string nachPrintf(double zahl) {
    if (zahl == 0) {
        return "0";
    }
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.14e", std::fabs(zahl));
    const std::string e(puffer);
    std::string ziffern = e.substr(0, 1) + e.substr(2, 14);
    const int exponent = std::stoi(e.substr(e.find('e') + 1));
    while (ziffern.size() > 1 && ziffern.back() == '0') {
        ziffern.pop_back();
    }
    std::string text = zahl < 0 ? "-" : "";
    if (exponent < 0) {
        return text + "0," + std::string(static_cast<std::size_t>(-exponent - 1), '0') + ziffern;
    }
    const auto ganz = static_cast<std::size_t>(exponent) + 1;
    if (ziffern.size() <= ganz) {
        return text + ziffern + std::string(ganz - ziffern.size(), '0');
    }
    return text + ziffern.substr(0, ganz) + "," + ziffern.substr(ganz);
}

constexpr std::uint64_t ganzePotenzen[10] = {1,      10,      100,      1000,      10000,
                                             100000, 1000000, 10000000, 100000000, 1000000000};

// The numbers the conversion is checked on: random bits over the whole range, the kinds of
// figures a calculation makes, and the places where a fast path could go wrong.
const std::vector<double>& pruefzahlen() {
    static const std::vector<double> zahlen = [] {
        std::mt19937_64 zufall(2009);
        std::vector<double> z = {0.0,
                                 -0.0,
                                 0.5e-323,
                                 2.2250738585072014e-308,
                                 1.7976931348623157e308,
                                 999999999999999.5,
                                 99.99999999999999,
                                 99999999999999.98,
                                 9999999.999999998,
                                 0.000000999999999999999,
                                 9.999999999999995,
                                 0.1234567890123455,
                                 1.0000000000000005,
                                 12345678901234.55,
                                 0x1p-16,
                                 std::nextafter(0x1p-16, 0.0),
                                 std::nextafter(1e15, 0.0),
                                 0.00001,
                                 0.000099999999999999995};
        // Where the short way's cents end (10^6 cents), and where their rounding no longer
        // fits 64 bits.
        for (const double grenze :
             {9999.995, std::nextafter(9999.995, 0.0), std::nextafter(9999.995, 1e300), 9999.99,
              10000.0, 0x1p63 / 100, 0x1p64 / 100, 1e17}) {
            z.push_back(grenze);
            z.push_back(-grenze);
        }
        for (int i = 0; i < 300000; ++i) {
            const std::uint64_t bits = zufall();
            double x = 0;
            std::memcpy(&x, &bits, sizeof x);
            if (std::isfinite(x)) {
                z.push_back(x);
            }
            const double cent = static_cast<double>(zufall() % 10000000) / 100;
            z.push_back(cent);
            z.push_back(std::trunc(cent * static_cast<double>(zufall() % 100000000)));
            z.push_back(cent * 0.67 - 0.21 * cent);
            z.push_back(0.6 * (cent - 0.21 * cent));
            z.push_back(0.67 * cent - static_cast<double>(zufall() % 100000) / 100);
            z.push_back(static_cast<double>(zufall() % 10000000000) / 1e6);
            // Next to a decimal of few places, where the nearness test must not reach too far.
            z.push_back(std::nextafter(cent, 0.0));
            z.push_back(std::nextafter(std::nextafter(cent * 1.001, 1e300), 1e300));
            z.push_back((static_cast<double>(zufall() % 41) * (100.0 / 35)) / 100 * cent);
            // Ties at the 16th digit, where only the exact value decides.
            z.push_back(static_cast<double>(zufall() % 1000000000000000) + 0.5);
            // Next to cents, inside and outside the distance within which their text is theirs
            // (5e-16 of the size, ten times less just below a power of ten).
            static constexpr double abstaende[] = {2.5e-16, 2.7e-16, 3.9e-16, 4.9e-16,
                                                   5.1e-16, 1e-15,   5e-15};
            const double nahe = cent > 0 ? cent : 0.01;
            z.push_back(nahe * (1 + (zufall() % 2 == 0 ? 1 : -1) * abstaende[zufall() % 7]));
            if (i % 4 == 0) {
                const double zehner = std::pow(10.0, static_cast<double>(zufall() % 10) - 2);
                z.push_back(zehner * (1 - 0.6e-16 * static_cast<double>(zufall() % 10)));
            }
            if (i % 50 == 0) {
                // Cents and decimals of four places led by a 9, whose half unit of the 15th
                // digit is closest to 5e-16 of them: every double from just inside to just
                // outside it.
                const std::uint64_t stellen = ganzePotenzen[2 + zufall() % 7];
                const double d = static_cast<double>(9 * stellen + zufall() % stellen) /
                                 (i % 100 == 0 ? 100 : 10000);
                for (const double seite : {1.0, -1.0}) {
                    double y = d * (1 + seite * 4.6e-16);
                    for (int schritt = 0; schritt < 8 && std::fabs(y - d) < 6e-16 * d; ++schritt) {
                        z.push_back(y);
                        y = std::nextafter(y, seite * 1e300);
                    }
                }
            }
            // Amounts that lie between two cents, near one of them or clearly away, where the
            // cut text may come from the cents alone: relative distances from 10^-17 to 10^-11,
            // below and above, both signs, at 10 and below.
            const double abstand =
                std::pow(10.0, -17.0 + 6.0 * static_cast<double>(zufall() >> 11) /
                                           static_cast<double>(1ull << 53));
            const double vorzeichen = zufall() % 2 == 0 ? 1.0 : -1.0;
            const double seite = zufall() % 2 == 0 ? 1.0 : -1.0;
            z.push_back(vorzeichen * nahe * (1 + seite * abstand));
            z.push_back(vorzeichen * (nahe + 0.005) * (1 + seite * abstand));
            const double klein = static_cast<double>(zufall() % 1000) / 100;
            z.push_back(vorzeichen * (klein + static_cast<double>(zufall() % 1000000) / 1e8));
            z.push_back(vorzeichen * std::nextafter(10.0, seite * 1e300) * (1 + seite * abstand));
            // Just below a cent and a unit of the 15th digit, where the rounding carries into the
            // whole part: 99999,9999999999999 is "100000".
            const double stufe = std::pow(10.0, static_cast<double>(zufall() % 8) - 2);
            z.push_back(vorzeichen *
                        (std::ceil(cent) - stufe * 1e-14 * static_cast<double>(zufall() % 10)));
            // Evenly over the sizes from 10^-6 to 10^16, where the digits come from the bits.
            const double groesse =
                std::pow(10.0, -6.0 + 22.0 * static_cast<double>(zufall() >> 11) /
                                          static_cast<double>(1ull << 53));
            z.push_back(zufall() % 2 == 0 ? groesse : -groesse);
        }
        return z;
    }();
    return zahlen;
}

} // namespace

// The conversion takes fast paths where it can; it must agree with the exact 15-digit rounding
// for every double, the figures of a calculation above all.
TEST(ZahlZuText, AgreesWithTheExactFifteenDigitRounding) {
    for (const double x : pruefzahlen()) {
        ASSERT_EQ(zahlZuText(x), nachPrintf(x)) << std::hexfloat << x;
    }
}

// A calculation uses the value that zahlZuText knows instead of reading its own text back: it
// must be bit for bit what reading gives, and the text the same as the plain conversion's.
TEST(ZahlZuText, KnownValueIsWhatReadingTheTextGives) {
    std::string feld = "alter Inhalt, länger als ein kurzer Text";
    std::string angehaengt = "Anfang";
    // Every third of the numbers, all their kinds come round in that step too.
    const std::vector<double>& zahlen = pruefzahlen();
    for (std::size_t i = 0; i < zahlen.size(); i += 3) {
        const double x = zahlen[i];
        const double wert = zahlZuText(x, feld);
        const std::string text = zahlZuText(x);
        ASSERT_EQ(feld, text) << std::hexfloat << x;
        double gelesen = 0;
        try {
            gelesen = textZuZahl(feld);
        } catch (const Rechenfehler&) {
            ASSERT_TRUE(std::isnan(wert)) << std::hexfloat << x; // beyond the largest double
            continue;
        }
        ASSERT_EQ(std::memcmp(&wert, &gelesen, sizeof wert), 0)
            << std::hexfloat << x << " " << wert << " " << gelesen;
        const double gekuerzt = gekuerztZuText(x, feld);
        ASSERT_EQ(feld, KUERZEN(text)) << std::hexfloat << x;
        const double gekuerztGelesen = textZuZahl(feld);
        ASSERT_EQ(std::memcmp(&gekuerzt, &gekuerztGelesen, sizeof wert), 0) << std::hexfloat << x;
    }
    for (const double x : {0.0, -0.0, 16.06, -2142.857142857143, 1e-300}) {
        zahlAnhaengen(angehaengt, x);
        angehaengt += ';';
    }
    EXPECT_EQ(angehaengt, "Anfang0;0;16,06;-2142,85714285714;" + zahlZuText(1e-300) + ";");
}

// A calculation that cuts a text it wrote some steps before takes the value of the cut text from
// the writing: it must be bit for bit what reading the cut text gives, the cut the same.
TEST(ZahlZuText, ValueOfTheLaterCutIsWhatReadingTheCutTextGives) {
    std::string feld;
    const std::vector<double>& zahlen = pruefzahlen();
    for (std::size_t i = 1; i < zahlen.size(); i += 3) {
        const double x = zahlen[i];
        double gekuerzt = 0;
        const double wert = zahlZuText(x, feld, gekuerzt);
        ASSERT_EQ(feld, zahlZuText(x)) << std::hexfloat << x;
        const std::string text = feld;
        double wertGekuerzt = 0;
        try {
            wertGekuerzt = KUERZEN(feld, wert, gekuerzt);
        } catch (const Rechenfehler&) {
            ASSERT_THROW(textZuZahl(KUERZEN(text)), Rechenfehler) << std::hexfloat << x;
            continue;
        }
        ASSERT_EQ(feld, KUERZEN(text)) << std::hexfloat << x;
        if (std::isnan(wert) && feld == text) {
            continue; // beyond the largest double, not cut: no value, as before the cut
        }
        const double gelesen = textZuZahl(feld);
        ASSERT_EQ(std::memcmp(&wertGekuerzt, &gelesen, sizeof gelesen), 0)
            << std::hexfloat << x << " " << wertGekuerzt << " " << gelesen;
    }
}

// The records write their numbers into a buffer with room, by the same rules: the same text,
// whatever the bytes after it were.
TEST(ZahlZuText, WritingIntoABufferGivesTheSameText) {
    std::vector<char> puffer(1 + zahltextPlatz + 8, 'x');
    for (const double x : pruefzahlen()) {
        char* ende = zahlSchreiben(x, puffer.data() + 1);
        ASSERT_EQ(std::string(puffer.data() + 1, ende), zahlZuText(x)) << std::hexfloat << x;
        ASSERT_EQ(puffer[0], 'x') << "nothing before the text";
        ASSERT_EQ(std::string(puffer.end() - 8, puffer.end()), "xxxxxxxx") << "nor after the room";
    }
}

// Whole numbers of every length, their neighbours at the powers of ten and the ends of the range:
// the text that to_chars writes.
TEST(GanzzahlSchreiben, AgreesWithToChars) {
    std::vector<std::int64_t> zahlen = {0, std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::max()};
    for (std::int64_t p = 1; p < 1000000000000000000; p *= 10) {
        for (const std::int64_t z : {p - 1, p, p + 1}) {
            zahlen.push_back(z);
            zahlen.push_back(-z);
        }
    }
    std::mt19937_64 zufall(2009);
    for (std::int64_t n = 0; n < 20000; ++n) {
        zahlen.push_back(n - 10000);
        zahlen.push_back(static_cast<std::int64_t>(zufall()) >> (zufall() % 64));
    }
    std::vector<char> puffer(1 + 20 + 8, 'x');
    for (const std::int64_t z : zahlen) {
        char erwartet[24];
        const auto r = std::to_chars(erwartet, erwartet + sizeof erwartet, z);
        char* ende = ganzzahlSchreiben(z, puffer.data() + 1);
        ASSERT_EQ(std::string(puffer.data() + 1, ende), std::string(erwartet, r.ptr)) << z;
        ASSERT_EQ(puffer[0], 'x');
        ASSERT_EQ(std::string(puffer.end() - 8, puffer.end()), "xxxxxxxx") << z;
    }
}

TEST(ZahlZuText, TextBeyondTheLargestDoubleHasNoValueAndFailsWhenRead) {
    std::string feld;
    const double wert = zahlZuText(1.7976931348623157e308, feld);
    EXPECT_TRUE(std::isnan(wert));
    EXPECT_EQ(feld.substr(0, 16), "1797693134862320");
    EXPECT_THROW(gelesen(wert, feld), Rechenfehler);
    EXPECT_TRUE(std::isnan(KUERZEN(feld, wert))) << "no comma, no cut, still no value";
    EXPECT_EQ(gelesen(2.5, "keine Zahl"), 2.5) << "a known value is not read again";
}

// Short texts are read directly; every text must give the value that the C form of the
// same text gives through the correctly rounding from_chars.
TEST(TextZuZahl, AgreesWithCorrectlyRoundedReading) {
    std::mt19937_64 zufall(2009);
    for (int i = 0; i < 300000; ++i) {
        const int ganzStellen = static_cast<int>(zufall() % 12);
        const int nachStellen = static_cast<int>(zufall() % 12);
        std::string text = zufall() % 4 == 0 ? "-" : "";
        std::string c_form = "0";
        for (int k = 0; k < ganzStellen; ++k) {
            text += static_cast<char>('0' + zufall() % 10);
        }
        c_form += text.substr(text.empty() || text[0] != '-' ? 0 : 1);
        if (nachStellen > 0 || ganzStellen == 0) {
            text += ',';
            c_form += '.';
            for (int k = 0; k < std::max(nachStellen, 1); ++k) {
                const char c = static_cast<char>('0' + zufall() % 10);
                text += c;
                c_form += c;
            }
        }
        double erwartet = 0;
        std::from_chars(c_form.data(), c_form.data() + c_form.size(), erwartet);
        if (text[0] == '-') {
            erwartet = -erwartet;
        }
        ASSERT_EQ(textZuZahl(text), erwartet) << text;
    }
}

// Short texts are read as one word, every character tested at once: texts of digits mixed with
// commas, signs, blanks, the characters next to the digits and bytes above 0x7F must be read, or
// refused, as the plain way reads them.
TEST(TextZuZahl, ShortTextsAgreeWithThePlainWay) {
    static constexpr char zeichen[] = {',',    '-',    '+',    ' ',    '/',    ':',    '.',  'e',
                                       '\x80', '\xAF', '\xB9', '\xBA', '\xC6', '\xFF', '\0', '\t'};
    std::mt19937_64 zufall(2009);
    for (int i = 0; i < 500000; ++i) {
        std::string text(1 + zufall() % 10, '0');
        for (char& c : text) {
            c = zufall() % 4 != 0 ? static_cast<char>('0' + zufall() % 10)
                                  : zeichen[zufall() % std::size(zeichen)];
        }
        double erwartet = 0;
        try {
            erwartet = feldrechnung::zahl(text);
        } catch (const Rechenfehler&) {
            ASSERT_THROW(textZuZahl(text), Rechenfehler) << text;
            continue;
        }
        const double gelesen = textZuZahl(text);
        ASSERT_EQ(std::memcmp(&gelesen, &erwartet, sizeof gelesen), 0) << text;
    }
}

namespace {

struct Ganzzahlzeile {
    const char* name;
    const char* text;
    int zahl;
};

class Ganzzahl : public testing::TestWithParam<Ganzzahlzeile> {};

TEST_P(Ganzzahl, HalvesToEvenAndSixteenBitRange) {
    EXPECT_EQ(textZuGanzzahl(GetParam().text), GetParam().zahl);
}

// The same whole number from the value of the text, where a calculation knows it already.
TEST_P(Ganzzahl, FromAKnownValueAsFromTheText) {
    EXPECT_EQ(ganzzahlVon(textZuZahl(GetParam().text), GetParam().text), GetParam().zahl);
}

const Ganzzahlzeile ganzzahlzeilen[] = {
    {"HalfDownToEven", "2,5", 2},
    {"HalfUpToEven", "3,5", 4},
    {"HalfWithTrailingZeroDownToEven", "1234,50", 1234},
    {"ReducedGrossHalfDownToEven", "2142,5", 2142},
    {"ReducedGrossHalfUpToEven", "2143,5", 2144},
    {"NegativeHalfToEven", "-2,5", -2},
    {"AboveHalfUp", "2,51", 3},
    {"LargestSixteenBitNumber", "32767", 32767},
    {"SmallestSixteenBitNumber", "-32768", -32768},
    {"RoundsDownIntoTheRange", "32767,4", 32767},
    {"NegativeHalfToEvenIntoTheRange", "-32768,5", -32768},
    {"HalfToZero", "0,5", 0},
};

INSTANTIATE_TEST_SUITE_P(TextZuGanzzahl, Ganzzahl, testing::ValuesIn(ganzzahlzeilen), Zeilenname{});

class KeineGanzzahl : public testing::TestWithParam<Textzeile> {};

TEST_P(KeineGanzzahl, FailsOutsideTheSixteenBitRangeAndOnNoNumber) {
    EXPECT_THROW(textZuGanzzahl(GetParam().text), Rechenfehler);
}

// The rows of numbers outside the range: from a known value the same failure with the same
// words.
class AusserhalbDesBereichs : public testing::TestWithParam<Textzeile> {};

TEST_P(AusserhalbDesBereichs, FromAKnownValueFailsAlike) {
    const char* text = GetParam().text;
    const double wert = textZuZahl(text);
    try {
        ganzzahlVon(wert, text);
        ADD_FAILURE() << text << " must fail";
    } catch (const Rechenfehler& f) {
        EXPECT_EQ(std::string(f.what()), "Ganzzahl außerhalb -32768..32767: " + std::string(text));
    }
}

// The numbers first, then what is none.
const Textzeile keineGanzzahlen[] = {
    {"HalfAboveTheRangeRoundsOutOfIt", "32767,5"},
    {"AboveTheRange", "40000"},
    {"BelowTheRange", "-32769"},
    {"Empty", ""},
    {"Letters", "abc"},
};
constexpr std::ptrdiff_t ausserhalb = 3;

INSTANTIATE_TEST_SUITE_P(TextZuGanzzahl, KeineGanzzahl, testing::ValuesIn(keineGanzzahlen),
                         Zeilenname{});
INSTANTIATE_TEST_SUITE_P(TextZuGanzzahl, AusserhalbDesBereichs,
                         testing::ValuesIn(std::begin(keineGanzzahlen),
                                           std::begin(keineGanzzahlen) + ausserhalb),
                         Zeilenname{});

struct Kuerzzeile {
    const char* name;
    const char* text;
    const char* gekuerzt;
};

class Kuerzen : public testing::TestWithParam<Kuerzzeile> {};

TEST_P(Kuerzen, CutsAfterTheSecondDecimal) {
    EXPECT_EQ(KUERZEN(GetParam().text), GetParam().gekuerzt);
}

// In place, with the value of the text known: the same cut, and the value of the cut text; for
// the rows that are numbers.
class KuerzenMitWert : public testing::TestWithParam<Kuerzzeile> {};

TEST_P(KuerzenMitWert, InPlaceGivesTheSameTextAndItsValue) {
    const std::string_view text = GetParam().text;
    const double wert = textZuZahl(text);
    std::string feld(text);
    const double gekuerzt = KUERZEN(feld, wert);
    EXPECT_EQ(feld, GetParam().gekuerzt);
    EXPECT_EQ(gekuerzt, textZuZahl(feld));
}

const Kuerzzeile kuerzzeilen[] = {
    {"CutAfterTwoDecimals", "1234,5678", "1234,56"},
    {"NegativeCut", "-3,14159", "-3,14"},
    {"OneDecimalStays", "1234,5", "1234,5"},
    {"NoCommaStays", "1500", "1500"},
    {"OneDigitBeforeTheCommaIsNeverCut", "5,6789", "5,6789"},
    {"ZeroBeforeTheCommaIsNeverCut", "0,125", "0,125"},
    {"CommaAtTheEndStays", "12,", "12,"},
    {"MinusCountsAsACharacter", "-0,125", "-0,12"},
    {"FifteenDigitsCut", "2142,85714285714", "2142,85"},
    {"SmallFractionIsNeverCut", "0,00001", "0,00001"},
    {"NegativeOneDecimalStays", "-47,4", "-47,4"},
    {"EmptyStays", "", ""}, // the one that is no number: last
};

INSTANTIATE_TEST_SUITE_P(KUERZEN, Kuerzen, testing::ValuesIn(kuerzzeilen), Zeilenname{});
INSTANTIATE_TEST_SUITE_P(KUERZEN, KuerzenMitWert,
                         testing::ValuesIn(std::begin(kuerzzeilen), std::end(kuerzzeilen) - 1),
                         Zeilenname{});

} // namespace

TEST(KUERZEN, CutsTheTextNotTheDouble) {
    // 16.06 is held as 16.0599…; its text is 16,06, and the cut keeps it.
    EXPECT_EQ(KUERZEN(zahlZuText(16.06)), "16,06");
}

// The rounding takes two additions for most numbers; it must be bit for bit what the
// FPU's own rounding to nearest gives (halves to even, the sign of a zero kept).
TEST(RundeHalbGerade, AgreesWithRoundingToNearestEven) {
    std::vector<double> zahlen = {0.5,
                                  1.5,
                                  2.5,
                                  -0.5,
                                  -2.5,
                                  -0.3,
                                  0.3,
                                  -0.0,
                                  0x1p51 - 0.5,
                                  0x1p51 + 1,
                                  0x1p52 + 1,
                                  -0x1p51 + 0.5,
                                  std::nextafter(0.5, 0.0),
                                  std::nextafter(0.5, 1.0),
                                  1e300};
    std::mt19937_64 zufall(2009);
    for (int i = 0; i < 200000; ++i) {
        const double ganz =
            static_cast<double>(static_cast<std::int64_t>(zufall() % 20000000) - 10000000);
        zahlen.push_back(ganz + 0.5);
        zahlen.push_back(ganz / 100 * 100 + static_cast<double>(zufall() % 1000) / 1000);
        zahlen.push_back(
            std::ldexp(static_cast<double>(zufall() >> 11), static_cast<int>(zufall() % 80) - 60));
    }
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    for (const double x : zahlen) {
        const double erwartet = std::nearbyint(x);
        const double gerundet = rundeHalbGerade(x);
        ASSERT_EQ(std::memcmp(&gerundet, &erwartet, sizeof x), 0) << std::hexfloat << x;
    }
}
