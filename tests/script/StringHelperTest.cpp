#include <gtest/gtest.h>

#include "script/ScriptError.h"
#include "script/StringHelper.h"

using namespace bivio;

namespace {
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> out;
    StringHelper::ForEachLine(text, [&](std::string_view l) {
        out.emplace_back(l);
        return true;
    });
    return out;
}
}  // namespace

TEST(StringHelper, LinesEndAtLfCrLfOrCr) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Lines(""), V{});
    EXPECT_EQ(Lines("\xEF\xBB\xBF"), V{});
    EXPECT_EQ(Lines("a"), V{"a"});
    EXPECT_EQ(Lines("a\n"), V{"a"});
    EXPECT_EQ(Lines("\n"), V{""});
    EXPECT_EQ(Lines("a\n\nb"), (V{"a", "", "b"}));
    EXPECT_EQ(Lines("a\r\nb\rc\n\rd"), (V{"a", "b", "c", "", "d"}));
    EXPECT_EQ(Lines("a\r\r\n"), (V{"a", ""}));
    EXPECT_EQ(Lines("\xEF\xBB\xBF#1\n\xEF\xBB\xBFx"), (V{"#1", "\xEF\xBB\xBFx"}));
}

TEST(StringHelper, NumbersConvertOrFail) {
    EXPECT_EQ(StringHelper::ToInt32("+5"), 5);
    EXPECT_EQ(StringHelper::ToInt32("-12"), -12);
    EXPECT_EQ(StringHelper::ToInt32("007"), 7);
    EXPECT_EQ(StringHelper::ToInt32("2147483647"), INT32_MAX);
    for (const char* bad : {"", "+", "2147483648", "-2147483649", "1a", "\xD9\xA3", "+-1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StringHelper::ToInt32(bad), ScriptError);
    }
    EXPECT_FLOAT_EQ(StringHelper::ToSingle("1.25"), 1.25f);
    const std::string tooLarge(60, '9');
    for (const char* bad : {"", ".", "1e3", "1.2.3", tooLarge.c_str()}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StringHelper::ToSingle(bad), ScriptError);
    }
    std::string text;
    StringHelper::GenerateStreamFromString("città\nx") >> text;
    EXPECT_EQ(text, "città");
    EXPECT_TRUE(StringHelper::GenerateStreamFromString(std::nullopt).str().empty());
}
