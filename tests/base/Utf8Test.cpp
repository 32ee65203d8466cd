#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/Utf8.h"

using namespace bivio;

TEST(Utf8, LowerCaseTrimAndCaselessEquality) {
    EXPECT_EQ(Utf8::ToLower("CITTÀ Perché ΣΟΦΙΑ"), "città perché σοφια");
    EXPECT_EQ(Utf8::ToLower("bad\xFFHERE"), "bad\xFFhere");
    EXPECT_EQ(Utf8::Trim(" \t\xC2\xA0 testo  a capo\r\n\xE3\x80\x80"), "testo  a capo");
    EXPECT_EQ(Utf8::Trim(" \n "), "");
    EXPECT_EQ(Utf8::Trim("é"), "é");
    EXPECT_TRUE(Utf8::EqualsIgnoreCase("Spada", "sPADA"));
    EXPECT_TRUE(Utf8::EqualsIgnoreCase("ÀNCORA", "àncora"));
    EXPECT_FALSE(Utf8::EqualsIgnoreCase("spada", "spade"));
    EXPECT_FALSE(Utf8::EqualsIgnoreCase("spada", "spada "));
    EXPECT_FALSE(Utf8::EqualsIgnoreCase("a\xFF", "a\xFE"));
}

TEST(Utf8, FirstInvalidFindsTheFirstBadByteInLongLatinText) {
    // Long runs of accented letters and characters of three and four bytes, with a cut
    // character, a stray or forbidden byte between two of them: found where it starts (the
    // line reader names the line that holds it).
    std::uint64_t state = 99;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>(state >> 33);
    };
    const std::vector<std::string> pieces{
        "a",       "b ",   "à", "è", "ù", "È", "\xC2\xA0", "\xE2\x80\x99", "\xF0\x9F\x98\x80",
        "perché ", "città"};
    const std::vector<std::string> faults{"\xC3", "\x80",     "\xC0\xAF",        "\xED\xA0\x80",
                                          "\xFF", "\xE2\x80", "\xF4\x90\x80\x80"};
    for (int round = 0; round < 3000; ++round) {
        std::string s;
        const int count = 5 + static_cast<int>(next() % 60);
        for (int i = 0; i < count; ++i) s += pieces[next() % pieces.size()];
        std::size_t expected = s.size();
        if (round % 2) {
            expected = next() % (s.size() + 1);
            // A fault between two characters.
            while (expected < s.size() && (static_cast<unsigned char>(s[expected]) & 0xC0) == 0x80)
                ++expected;
            s.insert(expected, faults[next() % faults.size()]);
        }
        ASSERT_EQ(Utf8::FirstInvalid(s), expected) << ::testing::PrintToString(s);
    }
}

TEST(Utf8, EscapeControlsShowsWhatATerminalWouldObey) {
    const std::pair<std::string, std::string> cases[] = {
        // A window title, a clipboard write, a cleared screen, a bell.
        {"\x1b]0;preso\x07", "\\x1b]0;preso\\x07"},
        {"a\x1b]52;c;ZWNobw==\x1b\\b", "a\\x1b]52;c;ZWNobw==\\x1b\\b"},
        {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"ritorno\rcarrello", "ritorno\\x0dcarrello"},
        {"del\x7f", "del\\x7f"},
        // The C1 controls as characters (U+009B is a one-character CSI) and their edges.
        {"\xc2\x9b"
         "2J",
         "\\x9b2J"},
        {"\xc2\x80\xc2\x9f\xc2\xa0", "\\x80\\x9f\xc2\xa0"},
        // What the layout handles, letters, and bytes that are not UTF-8, stay.
        {"riga\ncon\ttab", "riga\ncon\ttab"},
        {"città è così — 🎲", "città è così — 🎲"},
        {"\x9b\xff", "\x9b\xff"},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(Utf8::EscapeControls(text), shown) << ::testing::PrintToString(text);
        EXPECT_EQ(Utf8::HasControls(text), text != shown) << ::testing::PrintToString(text);
    }
}
