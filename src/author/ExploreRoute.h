// A route to a state the explorer found, as the text-mode player's commands: the cover's
// buttons, then for each move the button's number on its paragraph (its place among the
// paragraph's choices, which keep their numbers whether they can be pressed or not), the answer
// typed at a prompt, the throw and the continue of a dice test, the continue of a badge's popup. It
// is made by playing the moves again through the rules, so what it says of each screen is what the
// game shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "author/ExploreBook.h"
#include "author/Explorer.h"

namespace bivio {

struct RouteStep {
    std::string Note;  // what is pressed, for the reader of the file ("#4: Vai al molo")
    std::string Command;
};

struct ExploreRoute {
    std::string Name;   // the file's name without ".txt"
    std::string About;  // what the route shows
    std::vector<RouteStep> Steps;
    // The outcome each dice throw on the way needs, in order (true: passed).
    std::vector<bool> Throws;
    std::uint32_t Moves = 0;

    // Where it ends: the paragraph, whether the footer shows, the character's statistics;
    // after an ending, the ending's text and the rank of its score screen.
    std::string Label;
    bool FooterShown = false;
    std::vector<std::pair<std::string, std::int32_t>> Stats;
    std::optional<std::string> Ending;
    std::optional<std::string> Rank;
    // The move that ends it was refused by the rules (the game tells the reader).
    bool Refused = false;

    // The command file (to be saved as `file`): a heading of notes that says how to replay
    // it (with `seed`, the one that gives its throws; `searched`: whether seeds were tried),
    // then each step's note and command.
    std::string CommandFile(const std::string& bookDir, const std::string& file,
                            std::optional<int> seed, bool searched = true) const;
};

class RouteBuilder {
  public:
    RouteBuilder(const ExploreBook& book, const ExploreGraph& graph) : book(book), graph(graph) {}

    // The moves from a new game to `state`, then `last` (one more move out of it, if any),
    // then `wait` seconds with nothing pressed. `end`, when given, receives the play state
    // the route leaves the reader in.
    ExploreRoute To(std::uint32_t state, std::optional<std::uint32_t> last = std::nullopt,
                    std::optional<float> wait = std::nullopt, PlayState* end = nullptr) const;

  private:
    const ExploreBook& book;
    const ExploreGraph& graph;
};

}  // namespace bivio
