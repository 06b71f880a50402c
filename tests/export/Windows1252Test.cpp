#include "export/Beispielsaetze.h"
#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>

using namespace brivano;

namespace {

struct Bytefolge {
    const char* name;
    const char* utf8;
    const char* erwartet;
};

// A name arriving as raw bytes must not bring a TAB or a line end into the record through an
// overlong UTF-8 form, nor through a lead byte that UTF-8 does not have.
class Windows1252 : public testing::TestWithParam<Bytefolge> {};

TEST_P(Windows1252, OverlongAndInvalidLeadBytesBecomeQuestionMarks) {
    EXPECT_EQ(nachWindows1252(GetParam().utf8), GetParam().erwartet);
    EXPECT_EQ(nachWindows1252(beispielName(GetParam().utf8)).find_first_of("\t\r\n"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Beispielname, Windows1252,
    testing::Values(Bytefolge{"TabInThreeBytes",
                              "a\xE0\x80\x89"
                              "b",
                              "a???b"},
                    Bytefolge{"LineFeedInFourBytes",
                              "a\xF0\x80\x80\x8A"
                              "b",
                              "a????b"},
                    Bytefolge{"OverlongCurrencySign", "\xE0\x82\xA4", "???"},
                    Bytefolge{"FiveByteLead", "\xF8\x88\x80\x80\x80", "?????"},
                    Bytefolge{"BytesUtf8NeverUses", "\xFF\xFE", "??"},
                    Bytefolge{"ShortestThreeByteFormOutsideTheCodePage", "\xE0\xA0\x80", "?"},
                    Bytefolge{"WellFormedTextStillConverts", "\xE2\x82\xAC \xC3\xA4", "\x80 \xE4"}),
    Zeilenname{});

} // namespace
