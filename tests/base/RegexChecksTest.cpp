#include <gtest/gtest.h>

#include "base/Regex.h"

using namespace bivio;

TEST(Regex, GivingUpIsAnErrorNotANoMatch) {
    Regex nested("(a+)+b");
    EXPECT_THROW(nested.IsMatch(std::string(40, 'a') + "c b"), RegexLimitError);
    EXPECT_TRUE(nested.IsMatch("aaab"));
    // Invalid UTF-8 from an unchecked caller stays a plain no-match.
    EXPECT_FALSE(nested.IsMatch("aab\xFF"));
}

TEST(Regex, Utf8CheckAgreesWithTheEngine) {
    // The engine's own check decides whether "^" can be searched in a subject at all.
    Regex start("^");
    std::uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned char>(state >> 56);
    };
    // Bytes drawn mostly from the interesting edges: ASCII, continuations, lead bytes.
    const unsigned char pool[] = {'a',  ' ',  0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                  0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE,
                                  0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
    for (int round = 0; round < 20000; ++round) {
        std::string s;
        int len = next() % 12;
        for (int i = 0; i < len; ++i) s += static_cast<char>(pool[next() % sizeof pool]);
        if (round % 3 == 0) s = std::string(next() % 17, 'x') + s;  // crosses the 8-byte steps
        ASSERT_EQ(Regex::IsValidUtf8(s), start.IsMatch(s)) << ::testing::PrintToString(s);
    }
    EXPECT_TRUE(Regex::IsValidUtf8("città \xF0\x9F\x98\x80 \xEF\xBF\xBF"));
    EXPECT_FALSE(Regex::IsValidUtf8("\xED\xA0\x80"));  // a surrogate
    EXPECT_FALSE(Regex::IsValidUtf8("\xC0\xAF"));      // overlong
}
