#include "befehlszeile/Zeilenleser.h"

#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ios>
#include <string>
#include <system_error>
#include <vector>

namespace {

using brivano::befehlszeile::Zeilenleser;

// Hands out its text a few bytes per read, as a pipe does, so that lines cross the reads; with
// `fehler` the read after the text fails, as a file's stream buffer does on a read error.
class Tropfpuffer : public std::streambuf {
public:
    Tropfpuffer(std::string text, std::size_t proLesen, bool fehler = false)
        : text_(std::move(text)), proLesen_(proLesen), fehler_(fehler) {}

protected:
    std::streamsize xsgetn(char* ziel, std::streamsize anzahl) override {
        if (gelesen_ == text_.size() && fehler_) {
            throw std::ios_base::failure("read error", std::make_error_code(std::errc::io_error));
        }
        const std::size_t n =
            std::min({static_cast<std::size_t>(anzahl), proLesen_, text_.size() - gelesen_});
        text_.copy(ziel, n, gelesen_);
        gelesen_ += n;
        return static_cast<std::streamsize>(n);
    }

private:
    std::string text_;
    std::size_t proLesen_;
    bool fehler_;
    std::size_t gelesen_ = 0;
};

const std::string langeZeile(Zeilenleser::laengsteZeile + 1, 'x');
const std::string laengsteZeile(Zeilenleser::laengsteZeile, 'y');

struct Stapeltext {
    const char* name;
    std::string ein;
    std::size_t proLesen;
    std::string zeilen;              // as a batch gathers them
    std::vector<std::size_t> zuLang; // their numbers
};

const Stapeltext stapeltexte[] = {
    {"LastLineWithoutLineEnd", "a\tb\nc", 1 << 16, "a\tb\nc\n", {}},
    {"EmptyLinesAndCrKept", "a\r\n\n\r\nb\r\n", 1 << 16, "a\r\n\n\r\nb\r\n", {}},
    {"LinesAcrossReads", "abcdefg\nhi\n\njklmno", 3, "abcdefg\nhi\n\njklmno\n", {}},
    {"NothingAtAll", "", 1 << 16, "", {}},
    {"OverlongLineStandsEmpty", "a\n" + langeZeile + "\nb\n", 4096, "a\n\nb\n", {1}},
    {"OverlongLastLineWithoutLineEnd", "a\n" + langeZeile, 1 << 16, "a\n\n", {1}},
    {"OverlongFirstOfTwo", langeZeile + "\r\n" + langeZeile + "\nz", 1000, "\n\nz\n", {0, 1}},
    {"LongestLineKept", laengsteZeile + "\nb\n", 4096, laengsteZeile + "\nb\n", {}},
};

class Stapellesen : public testing::TestWithParam<Stapeltext> {};

// All at once: the lines as the input has them, each ended by LF.
TEST_P(Stapellesen, GathersWholeLines) {
    const Stapeltext& t = GetParam();
    Tropfpuffer puffer(t.ein, t.proLesen);
    Zeilenleser leser(puffer);
    std::string zeilen = "vorher\n";
    std::vector<std::size_t> zuLang;
    EXPECT_EQ(leser.zeilenAnhaengen(zeilen, 1u << 30, zuLang), !t.zeilen.empty());
    EXPECT_EQ(zeilen, "vorher\n" + t.zeilen);
    EXPECT_EQ(zuLang, t.zuLang);
    EXPECT_FALSE(leser.zeilenAnhaengen(zeilen, 1u << 30, zuLang));
}

// In pieces of a few bytes: every piece ends at a line end, the numbers of long lines count
// from the piece's first line, and the pieces together are the lines read all at once.
TEST_P(Stapellesen, PiecesEndAtLineEnds) {
    const Stapeltext& t = GetParam();
    Tropfpuffer puffer(t.ein, t.proLesen);
    Zeilenleser leser(puffer);
    std::string alle;
    std::vector<std::size_t> zuLang;
    std::size_t zeilenDavor = 0;
    std::string stueck;
    std::vector<std::size_t> stueckZuLang;
    while (leser.zeilenAnhaengen(stueck, 2, stueckZuLang)) {
        ASSERT_FALSE(stueck.empty());
        EXPECT_EQ(stueck.back(), '\n');
        for (const std::size_t i : stueckZuLang) {
            zuLang.push_back(zeilenDavor + i);
        }
        zeilenDavor += static_cast<std::size_t>(std::count(stueck.begin(), stueck.end(), '\n'));
        alle += stueck;
        stueck.clear();
        stueckZuLang.clear();
    }
    EXPECT_EQ(alle, t.zeilen);
    EXPECT_EQ(zuLang, t.zuLang);
}

// One by one, as the header line is read: the same lines, without LF and CR, up to the first
// line that is too long, where the reader stops.
TEST_P(Stapellesen, OneByOneTheSameLinesUpToTheFirstTooLong) {
    const Stapeltext& t = GetParam();
    Tropfpuffer puffer(t.ein, t.proLesen);
    Zeilenleser leser(puffer);
    std::string erwartet = t.zeilen;
    std::vector<std::size_t> erwartetZuLang = t.zuLang;
    if (!erwartetZuLang.empty()) {
        erwartetZuLang.resize(1);
        std::size_t ende = 0;
        for (std::size_t i = 0; i <= erwartetZuLang[0]; ++i) {
            ende = erwartet.find('\n', ende) + 1;
        }
        erwartet.resize(ende);
    }
    std::string zeile;
    std::size_t nummer = 0;
    std::vector<std::size_t> zuLang;
    std::string einzeln;
    while (leser.naechste(zeile)) {
        einzeln += zeile + "\n";
        if (leser.zuLang()) {
            zuLang.push_back(nummer);
            break;
        }
        ++nummer;
    }
    std::string ohneCr;
    std::string puffer2;
    for (std::size_t anfang = 0; anfang < erwartet.size();) {
        const std::size_t lf = erwartet.find('\n', anfang);
        ohneCr += std::string(Zeilenleser::deuten(erwartet.substr(anfang, lf - anfang), puffer2));
        ohneCr += '\n';
        anfang = lf + 1;
    }
    EXPECT_EQ(einzeln, ohneCr);
    EXPECT_EQ(zuLang, erwartetZuLang);
}

INSTANTIATE_TEST_SUITE_P(Zeilenleser, Stapellesen, testing::ValuesIn(stapeltexte), Zeilenname{});

// A read error: the whole lines before it stay, the start of the line it cut off does not.
TEST(Zeilenleser, ReadErrorKeepsTheWholeLinesBeforeIt) {
    for (const std::string& rest : {std::string("c"), langeZeile}) {
        Tropfpuffer puffer("a\nb\n" + rest, 3, true);
        Zeilenleser leser(puffer);
        std::string zeilen;
        std::vector<std::size_t> zuLang;
        EXPECT_THROW(leser.zeilenAnhaengen(zeilen, 1u << 30, zuLang), std::ios_base::failure);
        EXPECT_EQ(zeilen, "a\nb\n");
        EXPECT_TRUE(zuLang.empty());
    }
}

// A line that is not UTF-8 is read as Windows-1252; a CR before the LF goes.
TEST(Zeilenleser, ReadsALineAsUtf8) {
    std::string puffer;
    EXPECT_EQ(Zeilenleser::deuten("M\xFCller\t2000\r", puffer), "M\xC3\xBCller\t2000");
    EXPECT_EQ(Zeilenleser::deuten("M\xC3\xBCller\r\r", puffer), "M\xC3\xBCller\r");
    EXPECT_EQ(Zeilenleser::deuten("\r", puffer), "");
}

} // namespace
