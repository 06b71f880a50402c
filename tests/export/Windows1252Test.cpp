#include "export/Beispielsaetze.h"

#include <gtest/gtest.h>

using namespace brivano;

// A name arriving as raw bytes must not bring a TAB or a line end into the record through an
// overlong UTF-8 form, nor through a lead byte that UTF-8 does not have.
TEST(Windows1252, OverlongAndInvalidLeadBytesBecomeQuestionMarks) {
    const struct {
        const char* utf8;
        const char* erwartet;
    } faelle[] = {
        {"a\xE0\x80\x89"
         "b",
         "a???b"}, // TAB in three bytes
        {"a\xF0\x80\x80\x8A"
         "b",
         "a????b"},                        // LF in four bytes
        {"\xE0\x82\xA4", "???"},           // the currency sign, overlong
        {"\xF8\x88\x80\x80\x80", "?????"}, // five-byte lead
        {"\xFF\xFE", "??"},
        {"\xE0\xA0\x80", "?"},                  // shortest three-byte form, not in the code page
        {"\xE2\x82\xAC \xC3\xA4", "\x80 \xE4"}, // well-formed text still converts
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(nachWindows1252(f.utf8), f.erwartet) << f.utf8;
        EXPECT_EQ(nachWindows1252(beispielName(f.utf8)).find_first_of("\t\r\n"), std::string::npos);
    }
}
