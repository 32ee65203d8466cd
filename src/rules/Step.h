// What one move of the story gives: the next play state and, in order, what the move asks
// of the world (the history, the popups, the saves, the screens) as plain data. The book
// controller applies the effects through its ports; a headless player reads them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "model/Badge.h"
#include "model/Choice.h"
#include "model/EndOfTheStory.h"
#include "model/GameStatus.h"
#include "model/InputRequestNumber.h"
#include "model/InputRequestText.h"
#include "model/MinigameDiceData.h"
#include "model/Page.h"
#include "rules/ScoreRule.h"

namespace bivio {

// The state a move goes from and to: the play state that is saved (label, footer flag,
// character, inventory, badges) and the choice just taken, whose after-choice effect waits
// for the next paragraph change.
struct PlayState {
    GameStatus Status;
    std::shared_ptr<Choice> LastChoice;

    PlayState Clone() const { return {Status.Clone(), LastChoice}; }
};

// How the footer follows a paragraph: slide in first, or slide out and draw the character
// once it is out (and then clear the play state's footer flag); otherwise draw it at once.
struct FooterAction {
    bool Show = false;
    bool Hide = false;
    bool ClearFlagWhenHidden = false;
    bool operator==(const FooterAction&) const = default;
};

namespace effect {

// A copy of the play state for the history: the paragraph's label, before its effects and
// before the after-choice effect of the choice that led there.
struct HistoryEntry {
    GameStatus Copy;
};
// A badge new to the play state's list (announced by its popup).
struct BadgeEarned {
    std::shared_ptr<const bivio::Badge> Badge;  // the paragraph's
};
// A checkpoint paragraph entered while the game is under way: the checkpoint save.
struct CheckpointReached {};
// The paragraph is entered: draw header, paragraph and footer. `Usable` says for each
// choice whether its requirement holds in the next play state.
struct Entered {
    std::shared_ptr<bivio::Page> Page;
    FooterAction Footer;
    std::vector<bool> Usable;
};
// A prompt or a dice test to ask; the answer is the next move.
struct AskNumber {
    std::shared_ptr<InputRequestNumber> Prompt;
};
struct AskText {
    std::shared_ptr<InputRequestText> Prompt;
};
struct AskDice {
    std::shared_ptr<MinigameDiceData> Test;
    std::int32_t Value = 0;  // the tested property's value
};
// The score screen of a ranked ending; its close is the next move.
struct ShowScore {
    std::shared_ptr<EndOfTheStory> Ending;
    std::int32_t Final = 0;
    CoupleList Ranks, Badges, Stats;
};
// The story ends here.
struct Ending {
    std::shared_ptr<EndOfTheStory> Choice;
};
// The move cannot be made: a fault of the book at a file and line (0 when not known).
// Nothing of it is to be applied.
struct Failure {
    enum class Kind { Rule, NoSuchParagraph };
    Kind What = Kind::Rule;
    std::string File;
    int Line = 0;
    std::string Message;
    // "Capitolo.txt:42: message".
    std::string Diagnostic() const;
};

}  // namespace effect

using Effect = std::variant<effect::HistoryEntry, effect::BadgeEarned, effect::CheckpointReached,
                            effect::Entered, effect::AskNumber, effect::AskText, effect::AskDice,
                            effect::ShowScore, effect::Ending, effect::Failure>;

struct Step {
    PlayState State;
    std::vector<Effect> Effects;

    // The failure when the move cannot be made (then it is the only effect).
    const effect::Failure* Failure() const {
        return Effects.size() == 1 ? std::get_if<effect::Failure>(&Effects.front()) : nullptr;
    }
    // The first effect of that kind, if any.
    template <class E>
    const E* Find() const {
        for (const auto& e : Effects)
            if (auto* found = std::get_if<E>(&e)) return found;
        return nullptr;
    }
};

}  // namespace bivio
