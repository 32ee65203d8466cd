#include "rules/DiceRule.h"

#include <algorithm>
#include <array>

namespace bivio {

bool DiceTest::Passes(std::int64_t total) const {
    // In 64 bits: a value near the limits of its type must not wrap round.
    return std::int64_t(Value) + total > Reference;
}

DiceTest::Chance DiceTest::SuccessChance() const {
    const int dice = DiceRule::DiceThrown(NumDice);
    constexpr int MAX_SUM = DiceRule::MAX_DICE * DiceRule::FACES;
    // ways[s]: the throws of the dice so far that add up to s.
    std::array<std::uint64_t, MAX_SUM + 1> ways{};
    ways[0] = 1;
    for (int d = 0; d < dice; ++d) {
        std::array<std::uint64_t, MAX_SUM + 1> next{};
        for (int s = 0; s <= d * DiceRule::FACES; ++s)
            if (ways[s])
                for (int face = 1; face <= DiceRule::FACES; ++face) next[s + face] += ways[s];
        ways = next;
    }
    Chance chance;
    chance.Throws = 0;
    for (int s = 0; s <= dice * DiceRule::FACES; ++s) {
        chance.Throws += ways[s];
        if (Passes(s)) chance.Passing += ways[s];
    }
    return chance;
}

int DiceRule::DiceThrown(std::int32_t numDice) {
    return std::clamp<std::int32_t>(numDice, 0, MAX_DICE);
}

}  // namespace bivio
