#include "befehlszeile/Zeilenfelder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using brivano::befehlszeile::teilen;

// The plain way: one byte after the other.
std::vector<std::string_view> einzeln(std::string_view zeile) {
    std::vector<std::string_view> felder;
    std::size_t anfang = 0;
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        if (zeile[i] == '\t') {
            felder.push_back(zeile.substr(anfang, i - anfang));
            anfang = i + 1;
        }
    }
    felder.push_back(zeile.substr(anfang));
    return felder;
}

// Lines of every length up to 40 with TABs anywhere, next to bytes one bit off a TAB and bytes
// with the high bit set, split into room for fewer, as many and more fields than they have (16
// more and beyond: the blocks written without a look at the room):
// the fields the room holds are those of the plain way, the count is the line's, and the places
// of the first and the last byte beyond ASCII are those a search finds.
TEST(Zeilenfelder, SplitLikeTheBytesOneByOne) {
    std::mt19937 zufall(36);
    const std::string zeichen = "\t\t\ta\x08\x0B\x89\xC3\x01\x19";
    for (int fall = 0; fall < 100000; ++fall) {
        std::string zeile(zufall() % 41, ' ');
        for (char& c : zeile) {
            c = zeichen[zufall() % zeichen.size()];
        }
        const std::vector<std::string_view> erwartet = einzeln(zeile);
        // Where the bytes beyond ASCII are, found while splitting.
        const std::size_t erste = zeile.find_first_of("\x89\xC3");
        const std::size_t letzte = zeile.find_last_of("\x89\xC3");
        std::vector<std::string_view> mitHoch(erwartet.size());
        brivano::befehlszeile::Hochbytes hoch;
        ASSERT_EQ(teilen(zeile, mitHoch, hoch), erwartet.size()) << fall;
        ASSERT_EQ(mitHoch, erwartet) << fall;
        ASSERT_EQ(hoch.erste, erste == std::string::npos ? zeile.size() : erste) << fall;
        if (erste != std::string::npos) {
            ASSERT_EQ(hoch.letzte, letzte) << fall;
        }
        for (const std::size_t platz :
             {std::size_t{0}, erwartet.size() / 2, erwartet.size(), erwartet.size() + 3,
              erwartet.size() + 16, erwartet.size() + 40}) {
            std::vector<std::string_view> felder(platz, "unberührt");
            ASSERT_EQ(teilen(zeile, felder), erwartet.size()) << fall;
            for (std::size_t i = 0; i < platz; ++i) {
                ASSERT_EQ(felder[i], i < erwartet.size() ? erwartet[i] : "unberührt")
                    << fall << " field " << i;
                if (i < erwartet.size()) {
                    ASSERT_EQ(felder[i].data(), erwartet[i].data()) << fall << " field " << i;
                }
            }
        }
    }
}

// A CR among the first bytes of a block, up to 16 of them, is found wherever it stands, and one
// after them is not.
TEST(Zeilenfelder, CrIsFoundAmongTheFirstBytesOfABlockOnly) {
    std::mt19937 zufall(13);
    for (int fall = 0; fall < 20000; ++fall) {
        std::string block(16, 'a');
        for (char& c : block) {
            c = "a\r\t\xC3\x0D\x8D"[zufall() % 6];
        }
        for (std::size_t n = 0; n <= 16; ++n) {
            ASSERT_EQ(brivano::befehlszeile::crIn16(block.data(), n),
                      block.substr(0, n).find('\r') != std::string::npos)
                << fall << " " << n;
        }
    }
}

} // namespace
