/*
 * Pins down how the text helpers treat accented and Greek letters, Unicode spaces and invalid
 * bytes.
 */
#include <gtest/gtest.h>

#include "platform/Utf8.h"

using namespace bivio;

TEST(Utf8, LowerCaseTrimAndCaselessEquality) {
    EXPECT_EQ(Utf8::ToLower("CITTÀ Perché ΣΟΦΙΑ"), "città perché σοφια");
    EXPECT_EQ(Utf8::ToLower("bad\xFFHERE"), "bad\xFFhere");
    // C2 A0 is the no-break space and E3 80 80 the ideographic space; both are trimmed, while
    // inner spaces stay.
    EXPECT_EQ(Utf8::Trim(" \t\xC2\xA0 testo  a capo\r\n\xE3\x80\x80"), "testo  a capo");
    EXPECT_EQ(Utf8::Trim(" \n "), "");
    EXPECT_EQ(Utf8::Trim("é"), "é");
    EXPECT_TRUE(Utf8::EqualsIgnoreCase("Spada", "sPADA"));
    EXPECT_TRUE(Utf8::EqualsIgnoreCase("ÀNCORA", "àncora"));
    EXPECT_FALSE(Utf8::EqualsIgnoreCase("spada", "spade"));
    EXPECT_FALSE(Utf8::EqualsIgnoreCase("spada", "spada "));
    // Two different invalid bytes do not count as equal.
    EXPECT_FALSE(Utf8::EqualsIgnoreCase("a\xFF", "a\xFE"));
}
