#include "settings/Betragspruefung.h"

#include <gtest/gtest.h>

using namespace brivano;

TEST(Betragspruefung, NoNumberAndBelowOneBecomeZero) {
    const struct {
        const char* eingabe;
        const char* ergebnis;
    } faelle[] = {
        {"", "0"},
        {"-", "0"},
        {"abc", "0"},
        {"0,5", "0"},
        {"0,99", "0"},
        {"0", "0"},
        {"1,5", "1,5"},
        {"-3", "-3"},
        {"-0,5", "-0,5"},
        {"007", "007"},
        {"1500", "1500"},
        {"12,5", "12,5"},
        {"hier PV_Beitrag in €x", "0"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(gepruefterBetrag(f.eingabe), f.ergebnis) << '"' << f.eingabe << '"';
    }
}
