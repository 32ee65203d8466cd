/*
 * Checks that plain decimal texts become floats and others throw, and that a text, or none,
 * becomes a readable stream.
 */
#include <gtest/gtest.h>

#include "script/ScriptError.h"
#include "script/StringHelper.h"

using namespace bivio;

TEST(StringHelper, SecondsConvertOrFailAndTextsBecomeStreams) {
    EXPECT_FLOAT_EQ(StringHelper::ToSingle("1.25"), 1.25f);
    EXPECT_FLOAT_EQ(StringHelper::ToSingle("007"), 7.f);
    // Sixty nines are about 1e60, while a float ends near 3.4e38.
    const std::string tooLarge(60, '9');
    for (const char* bad : {"", ".", "1e3", "1.2.3", "-1", tooLarge.c_str()}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StringHelper::ToSingle(bad), ScriptError);
    }
    std::string text;
    StringHelper::GenerateStreamFromString("città\nx") >> text;
    EXPECT_EQ(text, "città");
    EXPECT_TRUE(StringHelper::GenerateStreamFromString(std::nullopt).str().empty());
}
