// The story's rules as pure moves: from a play state and what the reader did (entered a
// paragraph, clicked a choice, answered a prompt, threw the dice, closed the score screen)
// to the next play state and the effects as data. A paragraph change runs the fixed
// sequence: label, history copy, character set and removal, the pending after-choice effect,
// the modifiers, the badge, emptying the inventory, the checkpoint, the requirements of the
// choices and the footer. The moves call no screen, no port and no global state, so they
// run anywhere and on any thread; a rule that fails gives a Failure with its file and line
// and nothing else.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rules/BookData.h"
#include "rules/GameState.h"
#include "rules/Step.h"

namespace bivio {

// What a move may leave out for a caller that has no use for it.
struct MoveOptions {
    // The copy of the play state for the history (effect::HistoryEntry): a caller that keeps
    // no history (the explorer) is spared making it. Nothing else of the move changes.
    bool HistoryCopy = true;
};

class Transition {
  public:
    // Enters the labelled paragraph. `game` is the game state the move happens in (a
    // checkpoint is reached only while STARTED; the footer follows the saved flag while
    // STARTING).
    static Step Enter(const BookData& book, PlayState state, const std::string& label,
                      GameState game, MoveOptions options = {});
    // The reader clicked `choice`: a plain, timed or alternate choice leads on (through the
    // target's conditional jump); a prompt, a dice test or a ranked ending asks first; an
    // ending without rank ends at once.
    static Step Choose(const BookData& book, PlayState state, const std::shared_ptr<Choice>& choice,
                       GameState game, MoveOptions options = {});
    // The answer to the prompt being taken (state.LastChoice).
    static Step Answer(const BookData& book, PlayState state, const std::string& text,
                       GameState game, MoveOptions options = {});
    // The outcome of the dice test being taken.
    static Step EndDice(const BookData& book, PlayState state, bool passed, GameState game,
                        MoveOptions options = {});
    // The score screen of the ending being taken was closed.
    static Step CloseScore(PlayState state);

    // For each choice of the page, whether it can be taken in `status` (requirements tested
    // on its entities, nothing bound). Throws when an entity refuses the test.
    static std::vector<bool> Usable(const GameStatus& status, const Page& page);
    // What the footer does on entering `page`, given whether the play state had it shown
    // and whether the game is starting.
    static FooterAction DecideFooter(const Page& page, bool shownAtEntry, bool starting);
};

}  // namespace bivio
