// The key of a play state for the explorer's visited set: the whole state the rules can
// tell apart (paragraph, footer flag, character and its statistics, inventory, badges, the
// choice whose after-choice effect is pending) as bytes, so that equal states meet once.
// Items and badges are kept in the order of their ids: no rule reads the order they came in.
#pragma once

#include <string>

#include "author/ExploreBook.h"
#include "rules/Step.h"

namespace bivio {

class ExploreState {
  public:
    // Replaces `key` with the state's key.
    static void Key(const ExploreBook& book, const PlayState& state, std::string& key);
    // Appends the key of the state, whose paragraph is the book's `page`, to `keys` (many
    // keys share one buffer).
    static void Append(const ExploreBook& book, std::uint32_t page, const PlayState& state,
                       std::string& keys);
    // The play state a key stands for, built again: equal to the state keyed in all the
    // rules read (its items and badges come in the key's order). Throws std::out_of_range
    // for bytes that are no key.
    static PlayState Decode(const ExploreBook& book, std::string_view key);
};

}  // namespace bivio
