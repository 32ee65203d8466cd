// The verdict of a dice test and its exact chance: the tested property's value plus the dice
// total must be greater than the test's reference. Only the number of dice counts (at most
// MAX_DICE six-faced dice are thrown); the sides and the modifier of the chapter line are
// carried and change nothing. The dice screen and the explorer both decide with this.
#pragma once

#include <cstdint>

namespace bivio {

struct DiceTest {
    std::int32_t Value = 0;      // the property's value when the test starts
    std::int32_t Reference = 0;  // the sum must be greater than this
    std::int32_t NumDice = 0;
    std::int32_t SideDice = 0;
    std::int32_t ModDice = 0;

    // Whether `total` thrown passes the test.
    bool Passes(std::int64_t total) const;

    // The throws that pass, out of all the equally likely throws of the dice.
    struct Chance {
        std::uint64_t Passing = 0;
        std::uint64_t Throws = 1;
        double Value() const { return double(Passing) / double(Throws); }
        bool operator==(const Chance&) const = default;
    };
    Chance SuccessChance() const;
};

class DiceRule {
  public:
    // A throw has at most this many dice, so that a book cannot ask for more than the cage
    // holds (or the machine can simulate).
    static constexpr int MAX_DICE = 10;
    static constexpr int FACES = 6;
    // How many dice a test of `numDice` throws (none for zero or fewer: the total is 0).
    static int DiceThrown(std::int32_t numDice);
};

}  // namespace bivio
