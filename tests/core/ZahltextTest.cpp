#include "zahltext/Zahltext.h"
#include "tests/support/Zeilenname.h"
#include "zahltext/Rechenfehler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

} // namespace

// The conversion takes a fast shortest-digits road where it can; it must agree with the exact
// 15-digit rounding for every double, the figures of a calculation above all.
TEST(ZahlZuText, AgreesWithTheExactFifteenDigitRounding) {
    std::mt19937_64 zufall(2009);
    std::vector<double> zahlen = {
        0.5e-323,          2.2250738585072014e-308, 1.7976931348623157e308, 999999999999999.5,
        99.99999999999999, 99999999999999.98,       9999999.999999998,      0.000000999999999999999,
        9.999999999999995, 0.1234567890123455,      1.0000000000000005,     12345678901234.55};
    for (int i = 0; i < 300000; ++i) {
        const std::uint64_t bits = zufall();
        double x = 0;
        std::memcpy(&x, &bits, sizeof x);
        if (std::isfinite(x)) {
            zahlen.push_back(x);
        }
        const double cent = static_cast<double>(zufall() % 10000000) / 100;
        zahlen.push_back(cent);
        zahlen.push_back(std::trunc(cent * static_cast<double>(zufall() % 100000000)));
        zahlen.push_back(cent * 0.67 - 0.21 * cent);
        zahlen.push_back(0.6 * (cent - 0.21 * cent));
        zahlen.push_back(0.67 * cent - static_cast<double>(zufall() % 100000) / 100);
        zahlen.push_back(static_cast<double>(zufall() % 10000000000) / 1e6);
        // Next to a decimal of few places, where the nearness test must not reach too far.
        zahlen.push_back(std::nextafter(cent, 0.0));
        zahlen.push_back(std::nextafter(std::nextafter(cent * 1.001, 1e300), 1e300));
        zahlen.push_back((static_cast<double>(zufall() % 41) * (100.0 / 35)) / 100 * cent);
        // Ties at the 16th digit, where only the exact value decides.
        zahlen.push_back(static_cast<double>(zufall() % 1000000000000000) + 0.5);
    }
    for (const double x : zahlen) {
        ASSERT_EQ(zahlZuText(x), nachPrintf(x)) << std::hexfloat << x;
    }
}

// Short texts are read by a direct road; every text must give the value that the C form of the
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

const Textzeile keineGanzzahlen[] = {
    {"HalfAboveTheRangeRoundsOutOfIt", "32767,5"},
    {"AboveTheRange", "40000"},
    {"BelowTheRange", "-32769"},
    {"Empty", ""},
    {"Letters", "abc"},
};

INSTANTIATE_TEST_SUITE_P(TextZuGanzzahl, KeineGanzzahl, testing::ValuesIn(keineGanzzahlen),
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

const Kuerzzeile kuerzzeilen[] = {
    {"CutAfterTwoDecimals", "1234,5678", "1234,56"},
    {"NegativeCut", "-3,14159", "-3,14"},
    {"OneDecimalStays", "1234,5", "1234,5"},
    {"NoCommaStays", "1500", "1500"},
    {"OneDigitBeforeTheCommaIsNeverCut", "5,6789", "5,6789"},
    {"ZeroBeforeTheCommaIsNeverCut", "0,125", "0,125"},
    {"EmptyStays", "", ""},
    {"CommaAtTheEndStays", "12,", "12,"},
    {"MinusCountsAsACharacter", "-0,125", "-0,12"},
};

INSTANTIATE_TEST_SUITE_P(KUERZEN, Kuerzen, testing::ValuesIn(kuerzzeilen), Zeilenname{});

} // namespace

TEST(KUERZEN, CutsTheTextNotTheDouble) {
    // 16.06 is held as 16.0599…; its text is 16,06, and the cut keeps it.
    EXPECT_EQ(KUERZEN(zahlZuText(16.06)), "16,06");
}
