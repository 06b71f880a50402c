/*
 * Checks the conversions between UTF-8 and Windows-1252 in two ways. Tables of worked rows give an
 * input with the exact bytes expected. Then slow reference functions, which decode one character
 * at a time and share the table obere, are run beside the fast ones on 200000 generated texts and
 * must agree byte for byte. The last test puts short pieces at every place around the edges of
 * 16-byte blocks. The generator has a fixed seed, so a failing text comes again on the next run at
 * the same number i.
 */
#include "textbasis/Windows1252.h"
#include "export/Beispielsaetze.h"
#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

using namespace brivano;

namespace {

// One row: the bytes given and the bytes expected. Which side is UTF-8 depends on the suite that
// uses the row. The views are made from literals, so they stay valid for the whole run, but a NUL
// byte in a literal would end its view early.
struct Umwandlung {
    const char* name;
    std::string_view ein;
    std::string_view aus;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Umwandlung. A failure then shows the row's name instead of a dump of the struct.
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

// The same row type with the sides exchanged: ein holds Windows-1252 and aus holds UTF-8.
class AusWindows1252 : public testing::TestWithParam<Umwandlung> {};

TEST_P(AusWindows1252, EveryByteBecomesItsCharacter) {
    EXPECT_EQ(ausWindows1252(GetParam().ein), GetParam().aus);
    // Whatever bytes come in, the result has to pass the UTF-8 test, also for a byte the code page
    // leaves unassigned.
    EXPECT_TRUE(istUtf8(ausWindows1252(GetParam().ein)));
}

// The byte 81 has no character, so it becomes the control character of the same number, U+0081,
// written C2 81. The other direction turns that character into a question mark, so these bytes do
// not survive a round trip.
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
        // These five bytes are the unassigned ones. They would come back as question marks, so
        // they are left out, and 250 of the bytes from 1 to 255 remain.
        if (byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D) {
            alle += static_cast<char>(byte);
        }
    }
    EXPECT_EQ(nachWindows1252(ausWindows1252(alle)), alle);
}

// One row for the test of UTF-8. With abgeschnitten set, the text counts as a sample that may stop
// in the middle of its last character.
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

// Three rows have the right byte pattern but a forbidden value: C0 AF would be an overlong slash,
// ED A0 80 is the surrogate U+D800, and F4 90 80 80 is U+110000, one past the last code point. The
// two cut rows hold the same bytes and differ in the flag alone.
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

namespace {

// The conversions the plain way, one character at a time and without tables: what the fast
// ones, which move ASCII runs as a whole and look the rest up, must give byte for byte.
constexpr char32_t obere[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Reference for the way to Windows-1252. A byte that does not begin a complete character gives one
// question mark and the reading goes on at the very next byte, so a valid character after a broken
// one is still found.
std::string nachWindows1252ZeichenweiseUndOhneTafel(std::string_view text) {
    std::string aus;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Zero marks a byte that cannot lead: the continuation bytes 80 to BF, C0 and C1, whose
        // two-byte forms would all be overlong, and everything from F5 up.
        const int laenge = b < 0x80                 ? 1
                           : b >= 0xC2 && b < 0xE0  ? 2
                           : b >= 0xE0 && b < 0xF0  ? 3
                           : b >= 0xF0 && b <= 0xF4 ? 4
                                                    : 0;
        // Keeps the payload bits of the lead byte: five, four or three of them for two, three or
        // four bytes. A length of zero also takes the last branch, but then gut is false and z is
        // not used.
        char32_t z = laenge == 1   ? b
                     : laenge == 2 ? b & 0x1Fu
                     : laenge == 3 ? b & 0x0Fu
                                   : b & 0x07u;
        // The length is compared with the end of the text before any following byte is read, so
        // the loop below never reads past it.
        bool gut = laenge > 0 && i + static_cast<std::size_t>(laenge) <= text.size();
        for (int k = 1; gut && k < laenge; ++k) {
            const auto f = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            gut = (f & 0xC0u) == 0x80u;
            z = (z << 6) | (f & 0x3Fu);
        }
        // Rejects overlong forms: E0 82 A4 decodes to A4, which is below 0x800, and so counts as
        // three bad bytes. Two bytes need no limit because C0 and C1 were refused as leads.
        // Surrogates and values above 0x10FFFF are not refused here, so ED A0 80 gives one
        // question mark and not three, and the fast conversion has to do the same.
        gut = gut && z >= (laenge == 4 ? 0x10000u : laenge == 3 ? 0x800u : 0u);
        if (!gut) {
            aus += '?';
            ++i;
            continue;
        }
        char byte = '?';
        // Below 80 and from A0 to FF the code page and Unicode have the same numbers; only the 32
        // places between them need the table.
        if (z < 0x80 || (z >= 0xA0 && z <= 0xFF)) {
            byte = static_cast<char>(z);
        }
        for (int k = 0; k < 32; ++k) {
            // A zero in the table marks an unassigned place. Without the first condition U+0000
            // would match those places and come out as 9D, the last of them. The euro sign 20AC
            // stands at place 0 and so becomes 80.
            if (obere[k] != 0 && obere[k] == z) {
                byte = static_cast<char>(0x80 + k);
            }
        }
        aus += byte;
        i += static_cast<std::size_t>(laenge);
    }
    return aus;
}

// Reference for the way to UTF-8. It has no failing input: each byte yields one character of one
// to three bytes, since the table holds nothing above 0x2122.
std::string ausWindows1252Zeichenweise(std::string_view text) {
    std::string aus;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // An unassigned byte keeps its own number as its code point. FC is outside the table and
        // stays FC, which is written C3 BC; 80 becomes 20AC, written E2 82 AC.
        const char32_t z = b >= 0x80 && b < 0xA0 && obere[b - 0x80] != 0 ? obere[b - 0x80] : b;
        if (z < 0x80) {
            aus += static_cast<char>(z);
        } else if (z < 0x800) {
            aus += static_cast<char>(0xC0 | (z >> 6));
            aus += static_cast<char>(0x80 | (z & 0x3F));
        } else {
            aus += static_cast<char>(0xE0 | (z >> 12));
            aus += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
            aus += static_cast<char>(0x80 | (z & 0x3F));
        }
    }
    return aus;
}

// Whether `text` is UTF-8, the plain way: each character decoded and checked in full.
bool istUtf8Zeichenweise(std::string_view text, bool abgeschnitten) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t laenge = b < 0x80                 ? 1
                                   : b >= 0xC2 && b < 0xE0  ? 2
                                   : b >= 0xE0 && b < 0xF0  ? 3
                                   : b >= 0xF0 && b <= 0xF4 ? 4
                                                            : 0;
        // One byte that cannot lead settles the answer, whether or not the text is a sample.
        if (laenge == 0) {
            return false;
        }
        char32_t z = laenge == 1   ? b
                     : laenge == 2 ? b & 0x1Fu
                     : laenge == 3 ? b & 0x0Fu
                                   : b & 0x07u;
        for (std::size_t k = 1; k < laenge; ++k) {
            if (i + k >= text.size()) {
                // The text ends inside a character, which only a sample may do. The bytes present
                // have been tested for the continuation pattern, but not the value they lead to,
                // so a sample ending in E0 80 is accepted.
                return abgeschnitten;
            }
            const auto f = static_cast<unsigned char>(text[i + k]);
            if ((f & 0xC0u) != 0x80u) {
                return false;
            }
            z = (z << 6) | (f & 0x3Fu);
        }
        // The value can be judged only when all bytes are in: first the overlong forms, then what
        // lies beyond Unicode, then the surrogates, which UTF-8 does not allow.
        if (z < (laenge == 4   ? 0x10000u
                 : laenge == 3 ? 0x800u
                               : 0u) ||
            z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) {
            return false;
        }
        i += laenge;
    }
    return true;
}

// Random texts as a batch's records hold them: ASCII runs of every length between characters of
// one to four bytes, those of the code page among them, and broken or cut sequences now and then.
std::string zufallstext(std::mt19937_64& zufall) {
    static constexpr std::string_view stuecke[] = {"ä",
                                                   "ß",
                                                   "Ü",
                                                   "€",
                                                   "„",
                                                   "“",
                                                   "–",
                                                   "Š",
                                                   "ž",
                                                   "Ÿ",
                                                   "ł",
                                                   "ř",
                                                   "Ω",
                                                   "😀",
                                                   "\xC2\x81",
                                                   "\xC2\xA0",
                                                   "\xE2\x82",
                                                   "\xC3",
                                                   "\x80",
                                                   "\xBF",
                                                   "\xFF",
                                                   "\xC0\xAF",
                                                   "\xE0\x80\x89",
                                                   "\xED\xA0\x80",
                                                   "\xF4\x90\x80\x80",
                                                   "\xF0\x80\x80\x8A"};
    std::string text;
    const std::size_t teile = zufall() % 12;
    for (std::size_t t = 0; t < teile; ++t) {
        // A quarter of the runs may reach 149 bytes, long enough to span several blocks; the
        // others stay below 10. A run may also be empty, and then neighbouring pieces touch and
        // can join: C3 followed by BF makes a valid character.
        const std::size_t ascii = zufall() % 4 == 0 ? zufall() % 150 : zufall() % 10;
        for (std::size_t i = 0; i < ascii; ++i) {
            // The run takes in every ASCII byte, NUL, TAB and line ends included, so the
            // conversions cannot rely on a terminator.
            text += static_cast<char>(zufall() % 0x80);
        }
        if (zufall() % 3 == 0) {
            text += static_cast<char>(0x80 + zufall() % 0x80); // any byte, as Windows-1252 has it
        } else {
            text += stuecke[zufall() % std::size(stuecke)];
        }
    }
    return text;
}

} // namespace

TEST(Windows1252, FastConversionsAndTheTestGiveWhatTheCharacterByCharacterWayGives) {
    std::mt19937_64 zufall(1252);
    std::string puffer; // kept from text to text, as a reader keeps it
    for (int i = 0; i < 200000; ++i) {
        const std::string text = zufallstext(zufall);
        const std::string erwartet = nachWindows1252ZeichenweiseUndOhneTafel(text);
        ASSERT_EQ(nachWindows1252(text), erwartet) << i;
        // Written in place: within its room of the text's length and 16, whatever lies before
        // or after the text in memory.
        std::string ringsum = "\xC3" + text + "\x80";
        // Eight guard bytes, then the promised room of the text's length and 16, then eight more
        // guard bytes.
        std::string raum(text.size() + 32, '#');
        // The view leaves out the C3 before the text and the 80 after it. A conversion that looked
        // past either end could join them to the text's own bytes and give a different result.
        const char* ende =
            windows1252Schreiben(std::string_view(ringsum).substr(1, text.size()), raum.data() + 8);
        // The returned pointer marks the end of the result. What lies between it and the rear
        // guard may have been overwritten and is not compared.
        ASSERT_EQ(std::string_view(raum.data() + 8, ende), erwartet) << i;
        ASSERT_EQ(raum.substr(0, 8), "########") << i;
        // The rear guard begins at 8 + length + 16, which is the length and 24.
        ASSERT_EQ(raum.substr(text.size() + 24), "########") << i;
        ASSERT_EQ(ausWindows1252(text), ausWindows1252Zeichenweise(text)) << i;
        for (const bool abgeschnitten : {false, true}) {
            ASSERT_EQ(istUtf8(text, abgeschnitten), istUtf8Zeichenweise(text, abgeschnitten)) << i;
        }
        ASSERT_EQ(nurAscii(text),
                  std::all_of(text.begin(), text.end(),
                              [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << i;
        const bool utf8 = istUtf8Zeichenweise(text, false);
        const std::string_view gelesen = alsUtf8(text, puffer);
        ASSERT_EQ(gelesen, utf8 ? text : ausWindows1252Zeichenweise(text)) << i;
        // For valid UTF-8 the view must point at the text itself, so nothing was copied; otherwise
        // it must point elsewhere. The empty text is valid and belongs to the first case.
        ASSERT_EQ(gelesen.data() == text.data(), utf8) << i;
        // A batch's cells: converted within the room of three bytes each and 16, told whether
        // one of the five unassigned bytes was among them; a line's reading told from the place
        // of its first byte beyond ASCII.
        std::string zellenraum(3 * text.size() + 32, '#');
        // Starts as false for each text, so a true below can only come from this call.
        bool unbelegt = false;
        const char* zellenende = utf8Schreiben(std::string_view(ringsum).substr(1, text.size()),
                                               zellenraum.data() + 8, unbelegt);
        ASSERT_EQ(std::string_view(zellenraum.data() + 8, zellenende),
                  ausWindows1252Zeichenweise(text))
            << i;
        ASSERT_EQ(zellenraum.substr(0, 8), "########") << i;
        ASSERT_EQ(zellenraum.substr(3 * text.size() + 24), "########") << i;
        ASSERT_EQ(unbelegt, text.find_first_of("\x81\x8D\x8F\x90\x9D") != std::string::npos) << i;
        // The place of the first byte beyond ASCII, or the length of the text where there is none.
        // ASCII before that place cannot change the answer, so the test begun there must agree
        // with the test of the whole text.
        const std::size_t ascii = static_cast<std::size_t>(
            std::find_if(text.begin(), text.end(),
                         [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
            text.begin());
        ASSERT_EQ(utf8Ab(text, ascii), utf8) << i;
    }
}

// Blocks of 16 bytes are passed at once where their bytes beyond ASCII are whole characters of
// two bytes: a character of each length, whole or cut, and stray bytes at every place of texts
// about one and two blocks long test the edges of the blocks.
TEST(Windows1252, TestOfUtf8GivesThePlainWaysAnswerAtEveryPlaceOfABlock) {
    // DF BF and C2 80 are the largest and the smallest character of two bytes, while C0 AF and C1
    // BF are overlong and must fail although they look much the same.
    static constexpr std::string_view stuecke[] = {"ä",
                                                   "ß",
                                                   "Ω",
                                                   "\xDF\xBF",
                                                   "\xC2\x80",
                                                   "€",
                                                   "😀",
                                                   "\xC3",
                                                   "\xA4",
                                                   "\xC0\xAF",
                                                   "\xC1\xBF",
                                                   "\xE0\x80\x89",
                                                   "\xED\xA0\x80",
                                                   "\xF4\x90\x80\x80",
                                                   "\xFF",
                                                   "ää",
                                                   "äöü"};
    // With the pieces inserted, the texts are 15 to 44 bytes long, so they end before, on and
    // after the edges at 16 and 32.
    for (std::size_t laenge = 14; laenge <= 36; ++laenge) {
        for (std::size_t stelle = 0; stelle <= laenge; ++stelle) {
            for (const std::string_view stueck : stuecke) {
                std::string text(laenge, 'x');
                text.insert(stelle, stueck);
                for (const std::string_view zweites : {std::string_view("ü"), std::string_view()}) {
                    std::string beide = text;
                    // The factor 7 spreads the second character over the text, and now and then it
                    // lands inside the first piece. With length 14 and place 3, "ä" makes 16 bytes
                    // and 21 % 17 is 4, so "ü" splits it into C3 C3 BC A4. The empty second piece
                    // leaves the text as it was.
                    beide.insert((stelle * 7) % (beide.size() + 1), zweites);
                    for (const bool abgeschnitten : {false, true}) {
                        ASSERT_EQ(istUtf8(beide, abgeschnitten),
                                  istUtf8Zeichenweise(beide, abgeschnitten))
                            << laenge << " " << stelle << " " << stueck;
                    }
                }
            }
        }
    }
}
