#include "zahltext/Zahltext.h"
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

TEST(TextZuZahl, ReadsGermanNumberTexts) {
    const struct {
        const char* text;
        double zahl;
    } faelle[] = {
        {"0", 0},
        {"2500", 2500},
        {"12,5", 12.5},
        {"-3", -3},
        {"+4", 4},
        {"007", 7},
        {",5", 0.5},
        {"1,", 1},
        {" 12,5 ", 12.5},
        {"-0,5", -0.5},
        {"2142,85714285714", 2142.85714285714},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(textZuZahl(f.text), f.zahl) << f.text;
    }
}

TEST(TextZuZahl, RejectsWhatIsNoNumber) {
    for (const char* text :
         {"", " ", "-", "+", ",", "-,", "abc", "12a", "1.000", "1,2,3", "1e5", "1E5", "- 5",
          "1 000", "0x10", "inf", "nan", "hier PV_Beitrag in €", "\t5"}) {
        EXPECT_THROW(textZuZahl(text), Rechenfehler) << '"' << text << '"';
    }
    EXPECT_THROW(textZuZahl(std::string(400, '9')), Rechenfehler) << "overflow to infinity";
}

TEST(ZahlZuText, FifteenSignificantDigitsPositional) {
    const struct {
        double zahl;
        const char* text;
    } faelle[] = {
        {2142.857142857143, "2142,85714285714"},
        {2250, "2250"},
        {0, "0"},
        {-0.0, "0"},
        {0.00001, "0,00001"},
        {1e15, "1000000000000000"},
        {1e20, "100000000000000000000"},
        {-47.4, "-47,4"},
        {16.06, "16,06"},
        {(30 * (100.0 / 35)) / 100 * 9, "7,71428571428572"},
        {0.1 + 0.2, "0,3"},
        {123456789012345.6, "123456789012346"},
        {1739.52, "1739,52"},
        {-0.000123456789012345678, "-0,000123456789012346"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(zahlZuText(f.zahl), f.text);
    }
}

TEST(ZahlZuText, NonFiniteIsAFailure) {
    EXPECT_THROW(zahlZuText(std::numeric_limits<double>::infinity()), Rechenfehler);
    EXPECT_THROW(zahlZuText(-std::numeric_limits<double>::infinity()), Rechenfehler);
    EXPECT_THROW(zahlZuText(std::nan("")), Rechenfehler);
}

TEST(ZahlZuText, ReadsBackAsTheSameText) {
    for (double x : {2142.857142857143, 1e-7, 5e-324, 1e300, -936.498}) {
        const std::string text = zahlZuText(x);
        EXPECT_EQ(zahlZuText(textZuZahl(text)), text);
    }
}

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

TEST(TextZuGanzzahl, HalvesToEvenAndSixteenBitRange) {
    const struct {
        const char* text;
        int zahl;
    } faelle[] = {
        {"2,5", 2},         {"3,5", 4},         {"1234,50", 1234},    {"2142,5", 2142},
        {"2143,5", 2144},   {"-2,5", -2},       {"2,51", 3},          {"32767", 32767},
        {"-32768", -32768}, {"32767,4", 32767}, {"-32768,5", -32768}, {"0,5", 0},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(textZuGanzzahl(f.text), f.zahl) << f.text;
    }
    for (const char* text : {"32767,5", "40000", "-32769", "", "abc"}) {
        EXPECT_THROW(textZuGanzzahl(text), Rechenfehler) << text;
    }
}

TEST(KUERZEN, CutsAfterTheSecondDecimal) {
    const struct {
        const char* text;
        const char* gekuerzt;
    } faelle[] = {
        {"1234,5678", "1234,56"},
        {"-3,14159", "-3,14"},
        {"1234,5", "1234,5"},
        {"1500", "1500"},
        {"5,6789", "5,6789"},
        {"0,125", "0,125"},
        {"", ""},
        {"12,", "12,"},
        {"-0,125", "-0,12"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(KUERZEN(f.text), f.gekuerzt) << f.text;
    }
}

TEST(KUERZEN, CutsTheTextNotTheDouble) {
    // 16.06 is held as 16.0599…; its text is 16,06, and the cut keeps it.
    EXPECT_EQ(KUERZEN(zahlZuText(16.06)), "16,06");
}
