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

#include "rules/BookData.h"
#include "rules/Step.h"

namespace bivio {

// One answer tried at a prompt: what the reader types and the label the prompt routes it
// to (before the target's conditional jump).
struct PromptAnswer {
    std::string Text;
    std::string Label;
    bool operator==(const PromptAnswer&) const = default;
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
    // The number of one of the book's paragraphs (NONE for another page).
    std::uint32_t IndexOf(const Page* page) const;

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
    // For each result of a prompt, whether some answer is routed by it (it is the first
    // whose test holds for that answer). Empty for other kinds.
    const std::vector<bool>& ResultsTaken(std::uint32_t choiceId) const {
        return results[choiceId];
    }

    // NONE for an id the characters file lacks.
    std::uint32_t CharacterIndex(const std::string& id) const;

    // Short numbers for the items and badges the book can give (the description's
    // inventory, the items its modifiers and after-choice effects name, the badges of its
    // paragraphs), so that a state's key names them in a few bytes. NONE16 for others.
    static constexpr std::uint16_t NONE16 = UINT16_MAX;
    std::uint16_t ItemIndex(const std::string& id) const;
    std::uint16_t BadgeIndex(const Badge& badge) const;
    // What a number stands for (the number must be one the book gave).
    const std::string& ItemId(std::uint16_t index) const { return itemIds[index]; }
    const Badge& BadgeForm(std::uint16_t index) const { return *badgeForms[index]; }
    const std::string& CharacterId(std::uint32_t index) const { return characterIds[index]; }
    const Character& CharacterTemplate(std::uint32_t index) const { return *characters[index]; }

    // What a new game starts from: no character, the description's inventory, no badges.
    PlayState NewGame() const;

    // Whether the reader can press the choice's button in a state where the rules find it
    // usable: a timed choice of no time is shut from its first frame.
    static bool Clickable(const Choice& choice, bool usable);

  private:
    static std::size_t Quick(std::string_view text);

    BookDataRef data;
    std::vector<std::shared_ptr<Page>> pages;
    std::unordered_map<std::string, std::uint32_t> pageIndex;
    // Page::Id to the paragraph's number (pages read together have close ids): a state's
    // paragraph is found without hashing.
    std::int32_t firstId = 0;
    std::vector<std::uint32_t> byId;
    std::vector<std::uint32_t> firstChoice;
    std::vector<std::uint32_t> choicePage;
    std::unordered_map<const Choice*, std::uint32_t> choiceIds;
    std::vector<std::vector<PromptAnswer>> answers;
    std::vector<std::vector<bool>> results;
    std::vector<std::string> characterIds;
    std::vector<const Character*> characters;
    // The items' numbers in an open-addressing table (the ids are few and looked up for
    // every state).
    std::vector<std::pair<std::string, std::uint16_t>> itemSlots;
    std::vector<std::string> itemIds;
    std::vector<const Badge*> badgeForms;
    // The badges' forms (id, value, title) by id, the same way.
    std::vector<std::pair<const Badge*, std::uint16_t>> badgeSlots;
};

}  // namespace bivio
