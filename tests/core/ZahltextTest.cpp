#include "Zahltext.h"
#include "Rechenfehler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
