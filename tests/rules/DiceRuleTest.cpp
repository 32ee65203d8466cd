// The dice test's verdict and its exact chance: the property's value plus the dice must be
// greater than the reference; only the number of dice counts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "rules/DiceRule.h"

using namespace bivio;

TEST(DiceRule, PassesOnlyAboveTheReference) {
    struct Case {
        std::int32_t value, reference;
        std::int64_t total;
        bool passes;
    };
    const Case cases[] = {
        {3, 10, 7, false},  // 3 + 7 is not greater than 10
        {3, 10, 8, true},
        {-2, 5, 7, false},  // a negative value lowers the sum
        {-2, 5, 8, true},
        {INT32_MAX, INT32_MAX, 1, true},  // no wrap past the largest value
        {INT32_MIN, INT32_MIN, 0, false},
    };
    for (const Case& c : cases) {
        // The sides and the modifier change nothing.
        DiceTest test{c.value, c.reference, 2, 20, +5};
        EXPECT_EQ(test.Passes(c.total), c.passes)
            << c.value << " + " << c.total << " > " << c.reference;
    }
}

TEST(DiceRule, TheChanceCountsEveryThrowOfSixFacedDice) {
    struct Case {
        std::int32_t value, reference, numDice;
        std::uint64_t passing, throws;
    };
    const Case cases[] = {
        {0, 3, 1, 3, 6},       // 4, 5 or 6
        {5, 10, 2, 26, 36},    // two dice above 5: all but the ten throws of 2 to 5
        {4, 10, 2, 21, 36},    // the bundled book's jump with Destrezza 4: 58.3%
        {2, 15, 2, 0, 36},     // 2 + 12 never beats 15
        {10, 1, 3, 216, 216},  // always
        {3, 2, 0, 1, 1},       // no dice: the value alone decides
        {3, 3, 0, 0, 1},          {0, 0, -4, 0, 1},  // fewer than none is none
        {0, 59, 12, 1, 60466176},  // at most ten dice are thrown: only ten sixes beat 59
    };
    for (const Case& c : cases) {
        DiceTest test{c.value, c.reference, c.numDice, 6, 0};
        EXPECT_EQ(test.SuccessChance(), (DiceTest::Chance{c.passing, c.throws}))
            << c.value << " + " << c.numDice << "d6 > " << c.reference;
    }
    EXPECT_EQ(DiceRule::DiceThrown(11), DiceRule::MAX_DICE);
}
