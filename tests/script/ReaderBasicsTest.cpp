#include <gtest/gtest.h>

#include "script/LineReader.h"
#include "script/Numbers.h"

using namespace bivio;

TEST(LineReader, SplitsAtLfCrLfAndCrAndDropsALeadingBom) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"\xEF\xBB\xBF", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\xEF\xBB\xBF"
         "a\r\nb\rc\n\r\nd",
         {"a", "b", "c", "", "d"}},
        {"\r\r", {"", ""}},
        {"a\r\r\nb\nc\rd\re\n\nf", {"a", "", "b", "c", "d", "e", "", "f"}},
        {"x\xEF\xBB\xBF", {"x\xEF\xBB\xBF"}},  // only a mark at the very start goes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LineReader reader(c.text);
        std::vector<std::string> got;
        std::string_view line;
        while (reader.Next(line)) {
            got.emplace_back(line);
            EXPECT_EQ(reader.LineNumber(), static_cast<int>(got.size()));
        }
        EXPECT_EQ(got, c.lines);
    }
}

TEST(Numbers, ParseInt32AcceptsSignsAndRefusesWhatDoesNotFit) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"+7", 7},
        {"-0012", -12},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"1a", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInt32(c.text), c.value);
    }
}
