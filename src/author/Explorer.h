// Walks the states a book can reach under the game's own rules (`Transition`): from a new
// game, every usable choice of every state, each answer that routes a prompt its own way,
// both outcomes of a dice test with their exact chances. Breadth first, so the first route
// found to a state is a shortest one; equal states are visited once. The search runs on all
// cores and gives the same graph whatever their number: each level of the search is expanded
// in parallel and merged in a fixed order through a visited set split into shards.
//
// In random mode it plays N games instead, each choice drawn evenly among the usable ones
// and the dice thrown from the seed, and keeps the states those games went through.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "author/ExploreBook.h"
#include "rules/Step.h"

namespace bivio {

struct ExploreProgress {
    std::size_t States = 0;  // visited so far
    std::size_t Queue = 0;   // found and waiting to be expanded
    double StatesPerSecond = 0;
};

struct ExploreOptions {
    std::size_t MaxStates = 1'000'000;
    // The memory the search may hold: the states found (their keys, the visited set, the
    // graph) and the moves of the states being expanded, counted as they are stored. The
    // search stops there as at MaxStates; the random games stop before they pass it.
    std::size_t MaxMemory = DefaultMaxMemory();
    // Half the memory of the machine, or of the address space the process may take when that
    // is less, and at most 8 GiB: the rest is left to the system, to the report (whose
    // tables grow with the states too) and to what the count leaves out.
    static std::size_t DefaultMaxMemory();
    // States this many moves from the start are kept but not expanded.
    std::optional<std::uint32_t> MaxDepth;
    unsigned Threads = 0;  // 0: every core
    // Random mode: this many games, drawn from `Seed`; a game stops after `MaxDepth` moves
    // (RANDOM_MOVES without one).
    std::size_t RandomPlays = 0;
    std::uint64_t Seed = 1;
    static constexpr std::uint32_t RANDOM_MOVES = 10'000;
    // Called from the search now and then (at most a few times a second).
    std::function<void(const ExploreProgress&)> Progress;
};

// Where a way out of a state leads.
enum class EdgeKind : std::uint8_t {
    State,    // Target: the state entered
    Ending,   // Target: the ending reached (ExploreGraph::Endings)
    Failure,  // Target: the move the rules refused (ExploreGraph::Failures)
    Cut,      // a state left out by a bound (or never visited by the random games)
};

// One way out of a state: a choice of its paragraph and, for a prompt or a dice test, the
// answer or the outcome.
struct ExploreEdge {
    std::uint32_t Target = 0;
    std::uint16_t Choice = 0;  // index among the paragraph's choices
    std::uint16_t Option =
        0;  // the prompt's answer (ExploreBook::Answers); dice: 0 passed, 1 failed
    EdgeKind Kind = EdgeKind::Cut;
    bool BadgePopup = false;  // entering the target earned a new badge (its popup shows)
    float Chance = 1;         // of a dice outcome, once the throw is made; 1 otherwise
};

struct ExploreStateInfo {
    static constexpr std::uint32_t NONE = UINT32_MAX;
    std::uint32_t Page = 0;
    std::uint32_t Parent = NONE;      // the state it was first reached from
    std::uint32_t ParentEdge = NONE;  // that state's edge to it
    std::uint32_t Depth = 0;
    std::uint32_t FirstEdge = 0, EdgeCount = 0;
    bool Expanded = false;
};

// An ending taken, with the score of a ranked one.
struct ExploreEnding {
    std::uint32_t Choice = 0;  // ExploreBook's number of the ending
    std::optional<std::int64_t> Total;
    std::optional<std::string> Rank;
};

// A move the rules refused (the game tells the reader and keeps them where they were).
struct ExploreFailure {
    effect::Failure What;
};

// What the search saw of one choice, over all the states of its paragraph.
struct ExploreChoiceSeen {
    std::uint64_t Usable = 0, Shut = 0;  // states where it could or could not be taken
    std::uint32_t FirstShut = ExploreStateInfo::NONE;
    // The requirement's value where it shut the choice: its range, and whether the entity
    // was missing (no character, no inventory, no badge yet).
    bool HasValue = false, EntityMissing = false;
    std::int64_t Min = 0, Max = 0;
    // A dice test: the property's value at each throw, with the first state it was seen in.
    std::map<std::int32_t, std::uint32_t> DiceValues;
};

struct ExploreGraph {
    std::vector<ExploreStateInfo> States;
    std::vector<ExploreEdge> Edges;
    std::vector<ExploreEnding> Endings;
    std::vector<ExploreFailure> Failures;
    std::vector<ExploreChoiceSeen> Choices;  // by ExploreBook's choice number
    // Entering the first paragraph failed: nothing else was explored.
    std::optional<effect::Failure> StartFailure;

    enum class Stop { Complete, MaxStates, MaxDepth, Sampled, MaxMemory };
    Stop Stopped = Stop::Complete;
    bool Complete() const { return Stopped == Stop::Complete; }
    // The memory bound was reached: the search stopped there (Stop::MaxMemory), or the
    // random games before all were played. With OutOfMemory the system refused memory first
    // (std::bad_alloc), and what the search holds is what it had stored before.
    bool MemoryFull = false;
    bool OutOfMemory = false;
    std::uint32_t DeepestState = 0;
    double Seconds = 0;

    // Random mode: the games played and how they ended.
    std::size_t Plays = 0;
    std::vector<std::uint64_t> EndingPlays;  // by ExploreGraph::Endings
    std::uint64_t StuckPlays = 0, CutPlays = 0;

    // Where the values stood on the states left unexpanded by a bound, for each statistic
    // or item that moved away from where it started: a name that keeps growing shows the
    // loop that keeps the search from ending.
    struct Drift {
        std::string Name;  // "Coraggio" or the item's id
        bool Item = false;
        std::int64_t Min = 0, Max = 0;            // on the states left unexpanded
        std::int64_t StartMin = 0, StartMax = 0;  // where the game can start it
        std::int64_t Distance() const { return std::max(Max - StartMax, StartMin - Min); }
    };
    std::vector<Drift> Drifts;

    std::span<const ExploreEdge> EdgesOf(std::uint32_t state) const {
        const ExploreStateInfo& s = States[state];
        return {Edges.data() + s.FirstEdge, s.EdgeCount};
    }
};

class Explorer {
  public:
    Explorer(const ExploreBook& book, ExploreOptions options);
    ExploreGraph Run();

  private:
    ExploreGraph Exhaustive();
    ExploreGraph Random();
    unsigned Threads() const;

    const ExploreBook& book;
    ExploreOptions options;
};

}  // namespace bivio
