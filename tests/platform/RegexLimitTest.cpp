#include <gtest/gtest.h>

#include "platform/Regex.h"

using namespace bivio;

TEST(Regex, GivingUpIsAnErrorNotANoMatch) {
    Regex nested("(a+)+b");
    EXPECT_THROW(nested.IsMatch(std::string(40, 'a') + "c b"), RegexLimitError);
    EXPECT_TRUE(nested.IsMatch("aaab"));
    // Invalid UTF-8 from an unchecked caller stays a plain no-match.
    EXPECT_FALSE(nested.IsMatch("aab\xFF"));
}
