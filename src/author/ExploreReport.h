// What the explorer's graph says about a book: the faults as messages in the check's style
// (a file, a line, a level and an Italian text, each with a route that shows it), and the
// facts: every ending with its shortest route, its chance under even random play and the
// scores it gives, the ranks and badges reached, the chance of each dice test at each value
// its property had, and how much of the book the search covered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "author/ExploreBook.h"
#include "author/ExploreRoute.h"
#include "author/Explorer.h"
#include "model/Validator.h"
#include "rules/DiceRule.h"

namespace bivio {

struct ExploreMessage {
    Level Severity = Level::WARNING;
    std::string File;  // "Capitolo.txt" or "Meta.txt"
    int Line = 0;      // 0 when no line applies
    std::string Text;
    std::optional<std::size_t> Route;  // into ExploreReport::Routes
};

struct ExploreEndingFacts {
    std::uint32_t Choice = 0;
    std::string Label, Text;
    int Line = 0;
    bool Positive = false, Ranked = false;
    bool Reached = false;
    std::optional<std::size_t> Route;  // a shortest one
    std::uint32_t Moves = 0;
    // Under even random play (in random mode: the share of the games that ended here).
    double Chance = 0;
    std::uint64_t Plays = 0;
    std::optional<std::int64_t> MinTotal, MaxTotal;
    std::vector<std::string> Ranks;  // reached, in the rank table's order
};

struct ExploreRankFacts {
    std::string Name;
    std::int32_t Value = 0;
    int Line = 0;
    bool Reached = false;
};

struct ExploreBadgeFacts {
    std::string Id, Text, Label;
    int Line = 0;
    bool Reached = false;
};

struct ExploreDiceFacts {
    std::uint32_t Choice = 0;
    std::string Label, Text, Name;
    int Line = 0;
    std::int32_t NumDice = 0, Reference = 0;
    struct AtValue {
        std::int32_t Value = 0;
        DiceTest::Chance Chance;
    };
    std::vector<AtValue> Values;  // in order of value
};

struct ExploreCoverage {
    ExploreGraph::Stop Stopped = ExploreGraph::Stop::Complete;
    std::size_t States = 0, Moves = 0;
    std::uint32_t Pages = 0, PagesVisited = 0;
    std::uint32_t Choices = 0, ChoicesTaken = 0;
    std::uint32_t Deepest = 0;
    double Seconds = 0;
    std::size_t MaxStates = 0;
    std::optional<std::uint32_t> MaxDepth;
    std::size_t MaxMemory = 0;
    bool MemoryFull = false, OutOfMemory = false;  // ExploreGraph's
    std::size_t Plays = 0, RandomPlays = 0;        // random mode: played, asked for
    // Under even random play: the games that end nowhere (stuck, or going round forever);
    // what the bounds left unknown.
    double StuckChance = 0, EndlessChance = 0, UnknownChance = 0;
    std::vector<ExploreGraph::Drift> Drifts;
};

// A size in memory as the messages give it: "512 KiB", "64 MiB", "1,5 GiB".
std::string MemoryText(std::size_t bytes);

struct ExploreReport {
    std::vector<ExploreMessage> Messages;
    ExploreCoverage Coverage;
    std::vector<ExploreEndingFacts> Endings;
    std::vector<ExploreRankFacts> Ranks;
    std::vector<ExploreBadgeFacts> Badges;
    std::vector<ExploreDiceFacts> Dice;
    std::vector<ExploreRoute> Routes;

    // `metaText` (the description as read) places the rank messages on their lines.
    static ExploreReport Make(const ExploreBook& book, const ExploreGraph& graph,
                              const ExploreOptions& options, const std::string& metaText = {});
};

}  // namespace bivio
