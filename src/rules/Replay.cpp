/*
 * Rebuilds a play from its history by entering the recorded labels, or just the last one, again
 * through Transition::Enter. ReplayHistory carries one PlayState from step to step and collects
 * the page, the footer and the history copies from the effects. TakenBetween works out from the
 * page last entered which choice led to the next label.
 */
#include "rules/Replay.h"

#include <variant>

#include "model/InputRequestNumber.h"
#include "model/InputRequestText.h"
#include "model/MinigameDiceData.h"
#include "rules/Transition.h"

namespace bivio {

namespace {

// Where a choice may lead: its targets, and the conditional jumps of those targets.
bool LeadsTo(const BookData& book, const Choice& choice, const std::string& label) {
    std::vector<std::string> targets;
    if (choice.Next) targets.push_back(*choice.Next);
    switch (choice.Kind()) {
        case ChoiceKind::InputRequestNumber: {
            const auto& c = static_cast<const InputRequestNumber&>(choice);
            targets.push_back(c.DefaultLabel);
            targets.insert(targets.end(), c.Labels.begin(), c.Labels.end());
            break;
        }
        case ChoiceKind::InputRequestText: {
            const auto& c = static_cast<const InputRequestText&>(choice);
            targets.push_back(c.DefaultLabel);
            targets.insert(targets.end(), c.Labels.begin(), c.Labels.end());
            break;
        }
        case ChoiceKind::MinigameDiceData: {
            const auto& c = static_cast<const MinigameDiceData&>(choice);
            targets.push_back(c.SuccessLabel);
            targets.push_back(c.FailLabel);
            break;
        }
        default:
            break;
    }
    // Jumps are followed one step deep: if target "5" has a modifier that jumps to "9", both "5"
    // and "9" match, but not a label that "9" jumps to.
    for (const auto& target : targets) {
        if (target == label) return true;
        if (auto page = book.GetPage(target))
            for (const auto& m : page->PageModifiers)
                if (m.AfterPageModifier && m.AfterPageModifier->Next == label) return true;
    }
    return false;
}

std::shared_ptr<Choice> TakenBetween(const BookData& book, const Page* from,
                                     const std::string& to) {
    if (!from) return nullptr;
    // The first match in page order wins when several choices lead to the same label.
    for (const auto& choice : from->Choices)
        if (choice && LeadsTo(book, *choice, to)) return choice;
    return nullptr;
}

}  // namespace

ReplayResult ReplayHistory(const BookData& book, const History& history, bool keepsHistory) {
    ReplayResult result;
    const auto& entries = history.Entries();
    if (entries.empty()) return result;
    std::size_t first = 0;
    PlayState state;
    if (keepsHistory) {
        // A new game's play state, as NewGame makes it.
        book.GiveStartingInventory(state.Status);
    } else {
        // Just the last entry is entered again, on a copy of its own status; no page comes before
        // it, so it gets no last choice.
        first = entries.size() - 1;
        state.Status = entries.back().Clone();
    }
    for (std::size_t i = first; i < entries.size(); ++i) {
        const std::string& label = entries[i].CurrentLabel;
        // A label the book lacks is noted and skipped, and page and state stay: with A, B, C and
        // no B, the choice leading to C is sought on A.
        if (!book.GetPage(label)) {
            result.Missing.push_back(label);
            continue;
        }
        state.LastChoice = TakenBetween(book, result.Page.get(), label);
        // Enter takes the state by move, so this copy is what a failure goes back to: the status
        // as it was before the failed step.
        PlayState before{state.Status.Clone(), state.LastChoice};
        Step step = Transition::Enter(book, std::move(state), label, GameState::STARTED);
        if (const effect::Failure* failure = step.Failure()) {
            result.Failure = *failure;
            state = std::move(before);
            break;
        }
        for (Effect& e : step.Effects) {
            if (auto* copy = std::get_if<effect::HistoryEntry>(&e)) {
                // Cleared before each push, so that one copy is left at the end.
                if (!keepsHistory) result.Replayed.Clear();
                result.Replayed.Push(std::move(copy->Copy));
            } else if (auto* entered = std::get_if<effect::Entered>(&e)) {
                result.Page = entered->Page;
                result.Footer = entered->Footer;
            }
        }
        state = std::move(step.State);
    }
    result.Status = std::move(state.Status);
    return result;
}

}  // namespace bivio
