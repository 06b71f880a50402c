/*
 * Sends typed amounts through gepruefterBetrag and compares the returned texts: what is no number,
 * or rounds down to 0, comes back as "0", and the other rows come back as typed.
 */
#include "settings/Betragspruefung.h"
#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>

using namespace brivano;

namespace {

struct Betragszeile {
    const char* name;
    const char* eingabe;
    const char* ergebnis;
};

class Betragspruefung : public testing::TestWithParam<Betragszeile> {};

TEST_P(Betragspruefung, NoNumberAndBelowOneBecomeZero) {
    EXPECT_EQ(gepruefterBetrag(GetParam().eingabe), GetParam().ergebnis);
}

// Rounding only decides and does not change the text: 0,99 goes down to 0 and is replaced, −0,5
// goes down to −1 and stays.
const Betragszeile betragszeilen[] = {
    {"EmptyBecomesZero", "", "0"},
    {"LoneMinusBecomesZero", "-", "0"},
    {"LettersBecomeZero", "abc", "0"},
    {"HalfRoundsDownToZero", "0,5", "0"},
    {"BelowOneRoundsDownToZero", "0,99", "0"},
    {"ZeroStaysZero", "0", "0"},
    {"OneAndAHalfStays", "1,5", "1,5"},
    {"NegativeWholeNumberStays", "-3", "-3"},
    {"NegativeHalfRoundsDownToMinusOneAndStays", "-0,5", "-0,5"},
    {"LeadingZerosStayAsTyped", "007", "007"},
    {"WholeNumberStays", "1500", "1500"},
    {"DecimalStays", "12,5", "12,5"},
    {"PromptTextWithAnEditBecomesZero", "hier PV_Beitrag in €x", "0"},
};

INSTANTIATE_TEST_SUITE_P(Betragsfeld, Betragspruefung, testing::ValuesIn(betragszeilen),
                         Zeilenname{});

} // namespace
