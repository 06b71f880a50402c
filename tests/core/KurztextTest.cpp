#include "settings/Steuerklasse.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

using namespace brivano;

namespace {

// The value of a reading, or the setting its failure names (as a negative number).
double ergebnis(const std::function<double()>& lesen) {
    try {
        return lesen();
    } catch (const Rechenfehler& fehler) {
        return -1000 - static_cast<int>(fehler.eingabe());
    }
}

} // namespace

// Every text of up to four characters from digits, comma, signs, a blank and a letter: the
// readings inline give what the readings of every text give, and fail where they fail.
TEST(Kurztext, InlineReadingsReadEveryShortTextAsTheGeneralReadingsDo) {
    const std::string zeichen = "0123456789,- +a";
    std::string text;
    const std::function<void(std::size_t)> alle = [&](std::size_t laenge) {
        if (text.size() == laenge) {
            EXPECT_EQ(ergebnis([&] { return textZuGanzzahl(text, Eingabe::Freibetrag); }),
                      ergebnis([&] { return mehrstelligZuGanzzahl(text, Eingabe::Freibetrag); }))
                << '"' << text << '"';
            EXPECT_EQ(ergebnis([&] { return textZuZahl(text, Eingabe::Stundenreduktion); }),
                      ergebnis([&] { return mehrstelligZuZahl(text, Eingabe::Stundenreduktion); }))
                << '"' << text << '"';
            EXPECT_EQ(ergebnis([&] { return steuerklasseLesen(text); }),
                      ergebnis([&] { return steuerklasseAllgemein(text); }))
                << '"' << text << '"';
            return;
        }
        for (const char c : zeichen) {
            text.push_back(c);
            alle(laenge);
            text.pop_back();
        }
    };
    for (std::size_t laenge = 0; laenge <= 4; ++laenge) {
        alle(laenge);
    }
}
