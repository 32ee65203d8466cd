// A game brought over to a book read again (live reload): the history's paragraphs are
// entered once more, in order, through the rules, from a new game's play state, each with the
// after-choice effect of the first choice of the paragraph before that leads to it. The play
// state and the history come out as the new book gives them. A paragraph the book no longer
// has is left out; the game stays on the last one that is still there, or on the one before
// a paragraph whose rules fail.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/History.h"
#include "rules/BookData.h"
#include "rules/Step.h"

namespace bivio {

struct ReplayResult {
    GameStatus Status;
    History Replayed;
    // The paragraph the game is on, with what entering it asked of the footer; none when no
    // paragraph of the history could be entered.
    std::shared_ptr<bivio::Page> Page;
    FooterAction Footer;
    // The history's paragraphs the book no longer has, in history order.
    std::vector<std::string> Missing;
    // The failure that stopped the replay early, if one did.
    std::optional<effect::Failure> Failure;
};

// `keepsHistory`: the book keeps a history (otherwise only its last entry is entered, from
// its own saved play state).
ReplayResult ReplayHistory(const BookData& book, const History& history, bool keepsHistory);

}  // namespace bivio
