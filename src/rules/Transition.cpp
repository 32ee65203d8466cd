/*
 * Runs each move of the story on a state handed in by value: a Move takes it over, a body changes
 * it and appends effects in order, and the finished Step is handed back. Choose leads on to a
 * paragraph, ends the story, or leaves the choice in LastChoice with an effect that asks
 * something. Answer, EndDice and CloseScore pick that choice up again, so they need the state
 * Choose gave. Paragraph changes end in Move::Enter, which uses LastChoice up. A std::exception
 * thrown on the way turns the whole result into one Failure.
 */
#include "rules/Transition.h"

#include <algorithm>
#include <exception>

#include "base/Assert.h"
#include "base/Log.h"
#include "model/AfterChoiceHelper.h"
#include "model/InputNextLabel.h"
#include "model/InputTextNextLabel.h"
#include "model/ModifierHelper.h"
#include "script/ChapterParser.h"

namespace bivio {

namespace {

bool Has(const Page& page, CharacterCommand command) {
    const auto& c = page.CharacterCommands;
    return std::find(c.begin(), c.end(), command) != c.end();
}

// Each choice's requirement tested on the entities; `at` follows the choice being tested.
std::vector<bool> UsableChoices(const Page& page, IEntityProvider& entities, int* at) {
    std::vector<bool> usable;
    usable.reserve(page.Choices.size());
    for (const auto& choice : page.Choices) {
        // Set before the test, so a requirement that throws is reported at its own choice's line
        // and not at the paragraph's.
        if (at) *at = choice->SourceLine;
        const auto& requirement = choice->Requirement;
        // A choice without a requirement is usable. One value is pushed per choice, so the result
        // has the same indices as page.Choices.
        usable.push_back(!requirement ||
                         requirement->HoldsFor(entities.GetEntity(requirement->EntityType).get()));
    }
    return usable;
}

// A broken move: what the reader did asks for something this book cannot give.
struct MoveError : std::runtime_error {
    MoveError(effect::Failure::Kind kind, std::string message)
        : std::runtime_error(std::move(message)), kind(kind) {}
    // Lets Run tell a missing paragraph from a rule that refused; other exceptions are reported as
    // Rule.
    effect::Failure::Kind kind;
};

// One move under way. `at` is the chapter line being acted on, so that a rule that throws
// is reported where the book says it.
class Move {
  public:
    Move(const BookData& book, PlayState state, GameState game, MoveOptions options = {})
        : book(book), game(game), options(options), entities(step.State.Status) {
        step.State = std::move(state);
        step.Effects.reserve(4);  // a paragraph change gives three or four
    }

    template <class F>
    Step Run(F&& body) && {
        // MoveError is itself a std::exception, so its handler has to come first, or its kind
        // would be lost.
        try {
            body(*this);
        } catch (const MoveError& e) {
            Fail(e.kind, e.what());
        } catch (const std::exception& e) {
            Fail(effect::Failure::Kind::Rule, e.what());
        }
        return std::move(step);
    }

    GameStatus& Status() { return step.State.Status; }
    void Emit(Effect e) { step.Effects.push_back(std::move(e)); }

    // The target's conditional jump first, then the paragraph it gives.
    void LeadTo(const std::string& label, int fromLine) {
        // Set before NextLabel runs, so that a conditional jump that throws is reported at the
        // line that led here.
        at = fromLine;
        Enter(ModifierHelper::NextLabel(book.Pages, label, entities), fromLine);
    }

    void Enter(const std::string& label, int fromLine) {
        at = fromLine;
        // Looked up before the state is touched. A missing label is reported at fromLine, the line
        // that pointed to it, because there is no paragraph whose line could be given.
        std::shared_ptr<Page> page = book.GetPage(label);
        if (!page)
            throw MoveError(effect::Failure::Kind::NoSuchParagraph,
                            "No paragraph is labelled \"" + label + "\"");
        GameStatus& status = Status();
        at = page->SourceLine;
        status.CurrentLabel = page->Label;
        if (options.HistoryCopy) Emit(effect::HistoryEntry{status.Clone()});
        // The character changes before the after-choice effect and the modifiers, so those run
        // with the change already made. If a paragraph has both SET and REMOVE, the removal runs
        // second and the character ends up null.
        if (Has(*page, CharacterCommand::SET))
            status.Character = book.GetCopyOfCharacter(page->CharacterId);
        if (Has(*page, CharacterCommand::REMOVE)) status.Character = nullptr;
        // Taken out of the state before its effect runs, so the next paragraph change does not
        // apply it a second time. It is null when no choice led here.
        std::shared_ptr<Choice> taken = std::move(step.State.LastChoice);
        step.State.LastChoice = nullptr;
        if (taken) {
            at = taken->SourceLine;
            AfterChoiceHelper::Execute(taken.get(), entities);
        }
        // Applied in the paragraph's order, each one on what the earlier ones left; `at` moves
        // along so that a failure names the modifier's own line.
        for (const PageModifier& m : page->PageModifiers) {
            at = m.SourceLine;
            ModifierHelper::ApplyModifier(m, entities);
        }
        at = page->SourceLine;
        if (page->Badge) {
            // The list is made only when a paragraph brings a badge, so BadgeList can be null
            // elsewhere; Score checks for that.
            if (!status.BadgeList) status.BadgeList = std::make_shared<BadgeList>();
            // The play state keeps its own copy: nothing of the book is handed to it.
            if (status.BadgeList->Add(page->Badge->Clone())) Emit(effect::BadgeEarned{page->Badge});
        }
        if (page->InventoryCommand == InventoryCommand::SVUOTA && status.Inventory)
            status.Inventory->Clear();
        if (page->IsCheckpoint && game == GameState::STARTED) Emit(effect::CheckpointReached{});
        // Tested after the modifiers, the badge and the emptied inventory, because the choices
        // must match the state the reader will play on with.
        std::vector<bool> usable = UsableChoices(*page, entities, &at);
        FooterAction footer =
            Transition::DecideFooter(*page, status.IsFooterShown, game == GameState::STARTING);
        // Only showing changes the flag here. For a HIDE the flag stays true in the returned
        // state, and ClearFlagWhenHidden leaves clearing it to whoever applies the effect.
        if (footer.Show) status.IsFooterShown = true;
        Emit(effect::Entered{std::move(page), footer, std::move(usable)});
    }

    void Choose(const std::shared_ptr<Choice>& choice) {
        at = choice->SourceLine;
        // Stored before the cases split: a plain choice has its after-choice effect run by Enter
        // within this same move, while a prompt, a dice test or a ranked ending stays here until
        // its answer comes in a later move.
        step.State.LastChoice = choice;
        switch (choice->Kind()) {
            case ChoiceKind::EndOfTheStory: {
                auto ending = std::static_pointer_cast<EndOfTheStory>(choice);
                if (ending->HasRank)
                    Emit(Score(ending));
                else
                    Emit(effect::Ending{ending});
                return;
            }
            case ChoiceKind::InputRequestNumber:
                Emit(effect::AskNumber{std::static_pointer_cast<InputRequestNumber>(choice)});
                return;
            case ChoiceKind::InputRequestText:
                Emit(effect::AskText{std::static_pointer_cast<InputRequestText>(choice)});
                return;
            case ChoiceKind::MinigameDiceData: {
                auto dice = std::static_pointer_cast<MinigameDiceData>(choice);
                std::shared_ptr<IGetSet> entity = entities.GetEntity(dice->EntityType);
                // The dice choice is still in LastChoice, so its after-choice effect runs on this
                // path too.
                if (!entity) {
                    // Straight to success, without the target's conditional jump.
                    Log::Error("Entity does not exist, fallback to success");
                    Enter(dice->SuccessLabel, choice->SourceLine);
                    return;
                }
                Emit(effect::AskDice{dice, entity->Get(dice->Name)});
                return;
            }
            case ChoiceKind::Choice:
            case ChoiceKind::TimedChoice:
            case ChoiceKind::BuyChoice:
                // Checked before the dereference below; the throw becomes a Rule failure at the
                // choice's line.
                if (!BIVIO_VERIFY(choice->Next, "a plain choice without a label"))
                    throw std::runtime_error("A choice without a label");
                LeadTo(*choice->Next, choice->SourceLine);
                return;
        }
    }

    void Answer(const std::string& text) {
        const auto& taken = step.State.LastChoice;
        std::string label;
        // Anything but a text prompt goes to the number branch, where Taken refuses it unless it
        // is a number prompt. An answer given with no choice pending therefore fails there as
        // well.
        if (taken && taken->Kind() == ChoiceKind::InputRequestText)
            label = InputTextNextLabel::Execute(
                text, *Taken<InputRequestText>(ChoiceKind::InputRequestText));
        else
            label = InputNextLabel::Execute(
                text, *Taken<InputRequestNumber>(ChoiceKind::InputRequestNumber));
        // Taken has just set `at` to the prompt's line, so a bad target label is reported at the
        // prompt.
        LeadTo(label, at);
    }

    // The ending's points, the rank table, the badges earned and the ranked statistics.
    effect::ShowScore Score(const std::shared_ptr<EndOfTheStory>& ending) {
        effect::ShowScore score{ending, ending->Final, {}, {}, {}};
        // Each list stays absent when its source is absent, but is present and empty when the
        // source has no entries, as for a character without ranked statistics. Both add 0 to the
        // total.
        if (const auto& ranks = book.Meta->RankList) {
            score.Ranks.emplace();
            for (const Rank& rank : *ranks) score.Ranks->emplace_back(rank.Value, rank.Name);
        }
        if (const auto& list = Status().BadgeList) {
            score.Badges.emplace();
            for (const auto& badge : list->Badges)
                score.Badges->emplace_back(badge->Value, badge->Text);
        }
        if (const auto& character = Status().Character) {
            score.Stats.emplace();
            for (const auto& stat : character->Stats)
                if (stat->HasRank()) score.Stats->emplace_back(stat->Value(), stat->Name());
        }
        return score;
    }

    // The choice whose answer this is; none (an internal misuse) fails the move.
    template <class C>
    std::shared_ptr<C> Taken(ChoiceKind kind) {
        const auto& taken = step.State.LastChoice;
        if (!BIVIO_VERIFY(taken && taken->Kind() == kind, "an answer to a choice not being taken"))
            throw std::runtime_error("An answer came to a choice that is not being taken");
        at = taken->SourceLine;
        // The static cast is valid only because the kind was checked above; a caller must pass the
        // kind that belongs to C.
        return std::static_pointer_cast<C>(taken);
    }

  private:
    // Drops what was already emitted, since Step::Failure() recognises a failure only when it is
    // the sole effect. If a modifier throws after the history entry was emitted, that entry goes
    // and the Failure alone remains.
    void Fail(effect::Failure::Kind kind, std::string message) {
        step.Effects.clear();
        step.Effects.push_back(
            effect::Failure{kind, std::string(ChapterParser::FILE_NAME), at, std::move(message)});
    }

    const BookData& book;
    GameState game;
    MoveOptions options;
    // Must stay declared before `entities`, whose constructor is given step.State.Status: members
    // are built in declaration order.
    Step step;
    StatusEntities entities;
    // Stays 0 until a line of the book is known, and Diagnostic then leaves the number out.
    int at = 0;
};

}  // namespace

std::string effect::Failure::Diagnostic() const {
    std::string out = File;
    if (Line > 0) {
        out += ':';
        out += std::to_string(Line);
    }
    out += ": ";
    out += Message;
    return out;
}

Step Transition::Enter(const BookData& book, PlayState state, const std::string& label,
                       GameState game, MoveOptions options) {
    return Move(book, std::move(state), game, options).Run([&](Move& m) { m.Enter(label, 0); });
}

Step Transition::Choose(const BookData& book, PlayState state,
                        const std::shared_ptr<Choice>& choice, GameState game,
                        MoveOptions options) {
    return Move(book, std::move(state), game, options).Run([&](Move& m) {
        // Checked inside Run, so that a null choice comes back as a Failure instead of an
        // exception to the caller.
        if (!BIVIO_VERIFY(choice, "a click without a choice"))
            throw std::runtime_error("A click without a choice");
        m.Choose(choice);
    });
}

Step Transition::Answer(const BookData& book, PlayState state, const std::string& text,
                        GameState game, MoveOptions options) {
    return Move(book, std::move(state), game, options).Run([&](Move& m) { m.Answer(text); });
}

Step Transition::EndDice(const BookData& book, PlayState state, bool passed, GameState game,
                         MoveOptions options) {
    return Move(book, std::move(state), game, options).Run([&](Move& m) {
        // Holds its own reference to the dice choice: Enter empties LastChoice, while the label
        // passed on by reference belongs to this object.
        auto dice = m.Taken<MinigameDiceData>(ChoiceKind::MinigameDiceData);
        m.LeadTo(passed ? dice->SuccessLabel : dice->FailLabel, dice->SourceLine);
    });
}

Step Transition::CloseScore(PlayState state) {
    // No book is read: an ending only names itself.
    static const BookData none;
    // The game state passed is not consulted, since only entering a paragraph looks at it.
    // LastChoice keeps the ending after this move.
    return Move(none, std::move(state), GameState::STARTED).Run([&](Move& m) {
        m.Emit(effect::Ending{m.Taken<EndOfTheStory>(ChoiceKind::EndOfTheStory)});
    });
}

std::vector<bool> Transition::Usable(const GameStatus& status, const Page& page) {
    StatusEntities entities(status);
    return UsableChoices(page, entities, nullptr);
}

FooterAction Transition::DecideFooter(const Page& page, bool shownAtEntry, bool starting) {
    FooterAction action;
    // The paragraph's own command comes before the starting rule. SHOW counts only for a hidden
    // footer and HIDE only for a shown one; otherwise the command is passed over, and a game that
    // is not starting gets no movement.
    if (!shownAtEntry && Has(page, CharacterCommand::SHOW)) {
        action.Show = true;
        return action;  // drawn at once
    }
    if (shownAtEntry && Has(page, CharacterCommand::HIDE)) {
        action.Hide = true;
        action.ClearFlagWhenHidden = true;
        return action;
    }
    // A starting game follows the saved flag: it shows a footer saved as shown, and puts
    // away one that the previous game left shown.
    if (shownAtEntry && starting) action.Show = true;
    // ClearFlagWhenHidden stays false here because the saved flag is already false.
    if (!shownAtEntry && starting) action.Hide = true;
    return action;
}

}  // namespace bivio
