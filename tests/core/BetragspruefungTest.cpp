/*
 * Checks how a typed amount is cleaned up: gepruefterBetrag turns a text that is no number, or
 * whose value rounds down to zero, into "0" and returns others as typed. A table pins the edge
 * cases. A random test then holds the shortcut betragAusZiffern to the same answers for plain
 * digits and to no answer for other forms.
 */
#include "settings/Betragspruefung.h"
#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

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

// The rule rounds towards minus infinity: 0,99 goes to 0 and is replaced, while -0,5 goes to -1
// and stays. A kept text is not rewritten, so 007 keeps its zeros.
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

// The prefix makes this suite Betragsfeld/Betragspruefung, distinct from the plain Betragspruefung
// of the TEST below.
INSTANTIATE_TEST_SUITE_P(Betragsfeld, Betragspruefung, testing::ValuesIn(betragszeilen),
                         Zeilenname{});

// The check for digits alone gives what the check by the number gives, and declines every other
// form: texts of digits of every length up to 20, zeros among them, and some with a sign, a
// comma or a blank.
TEST(Betragspruefung, DigitsAloneAreCheckedAsTheirNumberIs) {
    std::mt19937 zufall(36);
    const std::string zeichen = "0000000123456789,- +";
    for (int fall = 0; fall < 200000; ++fall) {
        const std::size_t laenge = zufall() % 21;
        // Even cases draw from the first ten characters only, seven zeros and 1 to 3, so they are
        // pure digits; odd cases draw from all twenty. The order of the characters in zeichen
        // therefore matters.
        const std::size_t auswahl = fall % 2 == 0 ? 10 : zeichen.size();
        std::string text;
        for (std::size_t i = 0; i < laenge; ++i) {
            text += zeichen[zufall() % auswahl];
        }
        const std::optional<std::string_view> schnell = betragAusZiffern(text);
        // Restates the condition independently: one to fifteen digits and nothing else. An empty
        // text or sixteen digits must be declined.
        const bool ziffern = !text.empty() && text.size() <= 15 &&
                             text.find_first_not_of("0123456789") == std::string::npos;
        ASSERT_EQ(schnell.has_value(), ziffern) << text;
        if (schnell) {
            ASSERT_EQ(*schnell, gepruefterBetrag(text)) << text;
        }
    }
}

} // namespace
