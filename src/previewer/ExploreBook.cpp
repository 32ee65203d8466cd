/*
 * Turns a book into dense numbers and tables for the search. The constructor walks pages and
 * choices once, and works out each prompt's answers by running the rules' own label routing on
 * trial inputs; the lookups then only read the tables. `choicePage` and `answers` are indexed by a
 * choice's number and `firstChoice` by a page's, so the constructor must grow them in step.
 */
#include "previewer/ExploreBook.h"

#include <algorithm>
#include <climits>
#include <set>

#include "model/InputNextLabel.h"
#include "model/InputRequestNumber.h"
#include "model/InputRequestText.h"
#include "model/InputTextNextLabel.h"
#include "model/TimedChoice.h"
#include "platform/Utf8.h"

namespace bivio {

namespace {

// Keeps the first answer for each label, in the order tried.
void Keep(std::vector<PromptAnswer>& kept, std::string text, std::string label) {
    for (const PromptAnswer& a : kept)
        if (a.Label == label) return;
    kept.push_back({std::move(text), std::move(label)});
}

std::vector<PromptAnswer> NumberAnswers(const InputRequestNumber& prompt) {
    // A result's test changes only at its reference: the reference and its two neighbours
    // meet every way the results can route a number.
    std::vector<std::int64_t> tried;
    for (const auto& router : prompt.Routers)
        for (std::int64_t delta : {0, -1, 1}) {
            // Added in 64 bits, so a reference of INT32_MAX gives a neighbour that the range test
            // drops instead of one that wraps.
            const std::int64_t n = std::int64_t(router.Reference()) + delta;
            if (n >= INT32_MIN && n <= INT32_MAX) tried.push_back(n);
        }
    // Gives a prompt without routers an answer to try as well.
    tried.push_back(0);
    std::vector<PromptAnswer> kept;
    for (std::int64_t n : tried) {
        std::string text = std::to_string(n);
        Keep(kept, text, InputNextLabel::Execute(text, prompt));
    }
    return kept;
}

std::vector<PromptAnswer> TextAnswers(const InputRequestText& prompt) {
    std::vector<std::string> tried;
    for (const auto& router : prompt.Routers) tried.push_back(router.Reference());
    // A word no result takes (the results' words are single words, so one letter more
    // than the longest differs from all of them).
    std::size_t longest = 0;
    for (const auto& word : tried) longest = std::max(longest, word.size());
    // With the words "key" and "sword" the longest is 5, so six letters are tried.
    tried.push_back(std::string(longest + 1, 'x'));
    std::vector<PromptAnswer> kept;
    for (const std::string& text : tried)
        Keep(kept, text, InputTextNextLabel::Execute(text, prompt));
    return kept;
}

}  // namespace

ExploreBook::ExploreBook(BookDataRef bookData) : data(std::move(bookData)) {
    for (const auto& [label, page] : data->Pages) {
        // The page gets this number when it is pushed at the end of the loop body.
        pageIndex.emplace(label, std::uint32_t(pages.size()));
        firstChoice.push_back(std::uint32_t(choicePage.size()));
        for (const auto& choice : page->Choices) {
            choiceIds.emplace(choice.get(), std::uint32_t(choicePage.size()));
            choicePage.push_back(std::uint32_t(pages.size()));
            switch (choice->Kind()) {
                case ChoiceKind::InputRequestNumber:
                    answers.push_back(
                        NumberAnswers(static_cast<const InputRequestNumber&>(*choice)));
                    break;
                case ChoiceKind::InputRequestText:
                    answers.push_back(TextAnswers(static_cast<const InputRequestText&>(*choice)));
                    break;
                default:
                    // An empty entry keeps `answers` in line with the choice numbers.
                    answers.emplace_back();
            }
        }
        pages.push_back(page);
    }
    std::uint32_t n = 0;
    for (const auto& [id, character] : *data->Characters) characterIndex.emplace(id, n++);
}

std::uint32_t ExploreBook::PageIndex(const std::string& label) const {
    auto it = pageIndex.find(label);
    return it == pageIndex.end() ? NONE : it->second;
}

std::uint32_t ExploreBook::IdOf(const Choice* choice) const {
    // Looked up by address: a copy of a choice gives NONE.
    auto it = choiceIds.find(choice);
    return it == choiceIds.end() ? NONE : it->second;
}

std::uint32_t ExploreBook::CharacterIndex(const std::string& id) const {
    auto it = characterIndex.find(id);
    return it == characterIndex.end() ? NONE : it->second;
}

PlayState ExploreBook::NewGame() const {
    PlayState state;
    // Cloned so that play cannot change the inventory held by the book's description.
    if (data->Meta->Inventory) state.Status.Inventory = data->Meta->Inventory->Clone();
    return state;
}

bool ExploreBook::Clickable(const Choice& choice, bool usable) {
    if (!usable) return false;
    if (choice.Kind() == ChoiceKind::TimedChoice)
        return static_cast<const TimedChoice&>(choice).Lifetime > 0;
    return true;
}

}  // namespace bivio
