#include "textbasis/Windows1252.h"
#include "export/Beispielsaetze.h"
#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>

using namespace brivano;

namespace {

struct Umwandlung {
    const char* name;
    std::string_view ein;
    std::string_view aus;
};

void PrintTo(const Umwandlung& u, std::ostream* os) {
    *os << u.name;
}

class NachWindows1252 : public testing::TestWithParam<Umwandlung> {};

TEST_P(NachWindows1252, WritesEachCharacterAsOneByteOrQuestionMark) {
    EXPECT_EQ(nachWindows1252(GetParam().ein), GetParam().aus);
    // A name arriving as raw bytes never brings a TAB or a line end into a record.
    EXPECT_EQ(nachWindows1252(beispielName(GetParam().ein)).find_first_of("\t\r\n"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Beispielname, NachWindows1252,
    testing::Values(
        Umwandlung{"UmlautsAndTheEuroSign", "Kinderfreibeträge Überweisungsbetrag 20€",
                   "Kinderfreibetr\xE4ge \xDC"
                   "berweisungsbetrag 20\x80"},
        Umwandlung{"QuotesAndDash", "„Zitat“ – ß", "\x84Zitat\x93 \x96 \xDF"},
        Umwandlung{"GapsOfTheCodePageAndCharactersBeyondIt", "\xC2\x81 \xE2\x82 Ω 😀", "? ?? ? ?"},
        Umwandlung{"TabInThreeBytes",
                   "a\xE0\x80\x89"
                   "b",
                   "a???b"},
        Umwandlung{"LineFeedInFourBytes",
                   "a\xF0\x80\x80\x8A"
                   "b",
                   "a????b"},
        Umwandlung{"OverlongCurrencySign", "\xE0\x82\xA4", "???"},
        Umwandlung{"FiveByteLead", "\xF8\x88\x80\x80\x80", "?????"},
        Umwandlung{"BytesUtf8NeverUses", "\xFF\xFE", "??"},
        Umwandlung{"ShortestThreeByteFormOutsideTheCodePage", "\xE0\xA0\x80", "?"},
        Umwandlung{"CutOffAtTheEnd", "a\xC3", "a?"},
        Umwandlung{"WellFormedTextStillConverts", "\xE2\x82\xAC \xC3\xA4", "\x80 \xE4"}),
    Zeilenname{});

class AusWindows1252 : public testing::TestWithParam<Umwandlung> {};

TEST_P(AusWindows1252, EveryByteBecomesItsCharacter) {
    EXPECT_EQ(ausWindows1252(GetParam().ein), GetParam().aus);
    EXPECT_TRUE(istUtf8(ausWindows1252(GetParam().ein)));
}

INSTANTIATE_TEST_SUITE_P(
    Codeseite, AusWindows1252,
    testing::Values(Umwandlung{"Umlaut", "M\xFCller", "Müller"},
                    Umwandlung{"EuroSign", "20\x80", "20€"},
                    Umwandlung{"Quotes", "\x84Zitat\x93", "„Zitat“"},
                    Umwandlung{"UnassignedByteStaysAsAControlCharacter", "a\x81", "a\xC2\x81"},
                    Umwandlung{"AsciiUnchanged", "Name\tBrutto", "Name\tBrutto"}),
    Zeilenname{});

TEST(Windows1252, EveryAssignedByteSurvivesTheWayThereAndBack) {
    std::string alle;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D) {
            alle += static_cast<char>(byte);
        }
    }
    EXPECT_EQ(nachWindows1252(ausWindows1252(alle)), alle);
}

struct Pruefung {
    const char* name;
    std::string_view text;
    bool abgeschnitten;
    bool utf8;
};

void PrintTo(const Pruefung& p, std::ostream* os) {
    *os << p.name;
}

class IstUtf8 : public testing::TestWithParam<Pruefung> {};

TEST_P(IstUtf8, AcceptsOnlyShortestForms) {
    EXPECT_EQ(istUtf8(GetParam().text, GetParam().abgeschnitten), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Codeseite, IstUtf8,
                         testing::Values(Pruefung{"Ascii", "Meier", false, true},
                                         Pruefung{"UmlautAndEmoji", "Müller 😀", false, true},
                                         Pruefung{"Windows1252Umlaut", "M\xFCller", false, false},
                                         Pruefung{"Overlong", "\xC0\xAF", false, false},
                                         Pruefung{"Surrogate", "\xED\xA0\x80", false, false},
                                         Pruefung{"BeyondUnicode", "\xF4\x90\x80\x80", false,
                                                  false},
                                         Pruefung{"CutOffInAText", "M\xC3", false, false},
                                         Pruefung{"CutOffInASample", "M\xC3", true, true}),
                         Zeilenname{});

} // namespace
