// The book as the explorer walks it: the rules' book with the numbers the search keys its
// states by (each paragraph, choice and character), the answers it tries at each prompt, and
// the play state of a new game.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/BookData.h"
#include "game/Step.h"

namespace bivio {

// One answer tried at a prompt: what the reader types and the label the prompt routes it
// to (before the target's conditional jump).
struct PromptAnswer {
    std::string Text;
    std::string Label;
};

class ExploreBook {
  public:
    static constexpr std::uint32_t NONE = UINT32_MAX;

    explicit ExploreBook(BookDataRef data);

    const BookData& Data() const { return *data; }
    const BookDataRef& SharedData() const { return data; }

    std::uint32_t PageCount() const { return std::uint32_t(pages.size()); }
    const std::shared_ptr<Page>& PageAt(std::uint32_t index) const { return pages[index]; }
    // NONE for a label no paragraph has.
    std::uint32_t PageIndex(const std::string& label) const;

    // Choices are numbered across the book, paragraph after paragraph, in chapter order.
    std::uint32_t ChoiceCount() const { return std::uint32_t(choicePage.size()); }
    std::uint32_t ChoiceId(std::uint32_t page, std::uint32_t choice) const {
        return firstChoice[page] + choice;
    }
    std::uint32_t PageOfChoice(std::uint32_t id) const { return choicePage[id]; }
    const std::shared_ptr<Choice>& ChoiceAt(std::uint32_t id) const {
        return pages[choicePage[id]]->Choices[id - firstChoice[choicePage[id]]];
    }
    std::uint32_t IndexInPage(std::uint32_t id) const { return id - firstChoice[choicePage[id]]; }
    // The global number of a choice of the book (NONE for one it does not hold).
    std::uint32_t IdOf(const Choice* choice) const;

    // The answers tried at a number or text prompt: one for each label some answer routes
    // to, the default included when some answer falls through to it. Numbers are tried at
    // and beside every result's reference (the routing changes only there); words are each
    // result's word and one that matches none. Empty for other kinds.
    const std::vector<PromptAnswer>& Answers(std::uint32_t choiceId) const {
        return answers[choiceId];
    }

    // NONE for an id the characters file lacks.
    std::uint32_t CharacterIndex(const std::string& id) const;

    // What a new game starts from: no character, the description's inventory, no badges.
    PlayState NewGame() const;

    // Whether the reader can press the choice's button in a state where the rules find it
    // usable: a timed choice of no time is shut from its first frame.
    static bool Clickable(const Choice& choice, bool usable);

  private:
    BookDataRef data;
    std::vector<std::shared_ptr<Page>> pages;
    std::unordered_map<std::string, std::uint32_t> pageIndex;
    std::vector<std::uint32_t> firstChoice;
    std::vector<std::uint32_t> choicePage;
    std::unordered_map<const Choice*, std::uint32_t> choiceIds;
    std::vector<std::vector<PromptAnswer>> answers;
    std::unordered_map<std::string, std::uint32_t> characterIndex;
};

}  // namespace bivio
