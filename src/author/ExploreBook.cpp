/*
 * Builds, once, the tables that let a search name a book's paragraphs, choices, characters, items
 * and badge forms by small whole numbers. The constructor does nearly all the work: it walks the
 * pages in order, fills vectors that share one numbering, and derives the id array and two hash
 * tables from them. Sample answers for number and text prompts are routed there too, through the
 * model's own label functions. After construction the lookups only read, and report something the
 * book does not hold with NONE or NONE16. The raw pointers to choices, badges and characters point
 * into the book held through data.
 */
#include "author/ExploreBook.h"

#include <algorithm>
#include <climits>
#include <set>

#include "base/Utf8.h"
#include "model/InputNextLabel.h"
#include "model/InputRequestNumber.h"
#include "model/InputRequestText.h"
#include "model/InputTextNextLabel.h"
#include "model/TimedChoice.h"

namespace bivio {

namespace {

// Keeps the first answer for each label, in the order tried.
void Keep(std::vector<PromptAnswer>& kept, std::string text, std::string label) {
    // The first text tried for a label wins, so callers put the most telling answer first.
    // NumberAnswers tries a result's reference before its neighbours for that reason.
    for (const PromptAnswer& a : kept)
        if (a.Label == label) return;
    kept.push_back({std::move(text), std::move(label)});
}

// Marks, for each answer tried, the result that takes it (the first whose test holds).
template <class Prompt, class Answer>
std::vector<bool> Taken(const Prompt& prompt, const std::vector<Answer>& tried) {
    // An answer that no result accepts marks nothing, so falling through to the default leaves no
    // trace here.
    std::vector<bool> taken(prompt.Routers.size(), false);
    for (const Answer& answer : tried)
        for (std::size_t i = 0; i < prompt.Routers.size(); ++i)
            if (prompt.Routers[i](answer)) {
                taken[i] = true;
                // Without this stop, a result hidden behind an earlier one would count as taken.
                break;
            }
    return taken;
}

std::vector<PromptAnswer> NumberAnswers(const InputRequestNumber& prompt,
                                        std::vector<bool>& taken) {
    // A result's test changes only at its reference: the reference and its two neighbours
    // meet every way the results can route a number.
    std::vector<std::int64_t> tried;
    for (const auto& router : prompt.Routers)
        for (std::int64_t delta : {0, -1, 1}) {
            // The sum is made in 64 bits, since a reference at either end of the 32-bit range has
            // a neighbour outside it. The next line drops that neighbour, which also makes the
            // later narrowing to int32 exact.
            const std::int64_t n = std::int64_t(router.Reference()) + delta;
            if (n >= INT32_MIN && n <= INT32_MAX) tried.push_back(n);
        }
    // Gives a prompt without results one answer, so that its default label is still tried.
    tried.push_back(0);
    std::vector<PromptAnswer> kept;
    std::vector<std::int32_t> numbers;
    for (std::int64_t n : tried) {
        std::string text = std::to_string(n);
        Keep(kept, text, InputNextLabel::Execute(text, prompt));
        numbers.push_back(std::int32_t(n));
    }
    // All the numbers tried go in, not just the kept ones. Two results may lead to the same label,
    // and Keep would have dropped the answer that shows the second one taken.
    taken = Taken(prompt, numbers);
    return kept;
}

std::vector<PromptAnswer> TextAnswers(const InputRequestText& prompt, std::vector<bool>& taken) {
    std::vector<std::string> tried;
    for (const auto& router : prompt.Routers) tried.push_back(router.Reference());
    // A word no result takes (the results' words are single words, so one letter more
    // than the longest differs from all of them).
    std::size_t longest = 0;
    for (const auto& word : tried) longest = std::max(longest, word.size());
    // With the words "sole" and "mare" the longest has 4 letters, so "xxxxx" is tried; with no
    // results it is a single "x".
    tried.push_back(std::string(longest + 1, 'x'));
    std::vector<PromptAnswer> kept;
    for (const std::string& text : tried)
        Keep(kept, text, InputTextNextLabel::Execute(text, prompt));
    taken = Taken(prompt, tried);
    return kept;
}

}  // namespace

ExploreBook::ExploreBook(BookDataRef bookData) : data(std::move(bookData)) {
    // Inside the loop pages.size() is the number of the current page, because the page is pushed
    // only at the end. Pages with 2, 0 and 3 choices give firstChoice 0, 2, 2, so choice 4 is the
    // third choice of page 2.
    for (const auto& [label, page] : data->Pages) {
        pageIndex.emplace(label, std::uint32_t(pages.size()));
        firstChoice.push_back(std::uint32_t(choicePage.size()));
        for (const auto& choice : page->Choices) {
            choiceIds.emplace(choice.get(), std::uint32_t(choicePage.size()));
            choicePage.push_back(std::uint32_t(pages.size()));
            results.emplace_back();
            switch (choice->Kind()) {
                case ChoiceKind::InputRequestNumber:
                    answers.push_back(NumberAnswers(static_cast<const InputRequestNumber&>(*choice),
                                                    results.back()));
                    break;
                case ChoiceKind::InputRequestText:
                    answers.push_back(
                        TextAnswers(static_cast<const InputRequestText&>(*choice), results.back()));
                    break;
                default:
                    // Other kinds need an empty entry too: answers and results are indexed by the
                    // choice number, and a skipped one would shift all that follow.
                    answers.emplace_back();
            }
        }
        pages.push_back(page);
    }
    if (!pages.empty()) {
        auto [lo, hi] = std::minmax_element(
            pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
        firstId = (*lo)->Id;
        // A direct array from id to number: ids 40 to 43 take four entries, and an id in the gap
        // that no page has stays NONE.
        byId.assign(std::size_t((*hi)->Id - firstId) + 1, NONE);
        for (std::uint32_t i = 0; i < pages.size(); ++i) byId[pages[i]->Id - firstId] = i;
    }
    for (const auto& [id, character] : *data->Characters) {
        characterIds.push_back(id);
        characters.push_back(character.get());
    }
    std::vector<std::string> items;
    auto item = [&](const std::string& id) {
        if (items.size() < NONE16 && std::find(items.begin(), items.end(), id) == items.end())
            items.push_back(id);
    };
    if (data->Meta->Inventory)
        for (const auto& [id, it] : data->Meta->Inventory->Items) item(id);
    std::vector<const Badge*> forms;
    for (const auto& page : pages) {
        for (const PageModifier& m : page->PageModifiers)
            if (m.EntityType == EntityType::INVENTARIO) item(m.Name);
        for (const auto& choice : page->Choices)
            if (choice->AfterChoice && choice->AfterChoice->EntityType == EntityType::INVENTARIO)
                item(choice->AfterChoice->PropertyName());
        // Two paragraphs may give one id each its own value and title: each such form has
        // its own number.
        const Badge* b = page->Badge.get();
        // The limit keeps the highest number given at 65534, so NONE16 can only mean "no number".
        // Forms past the limit simply get none.
        if (b && forms.size() < NONE16 && std::none_of(forms.begin(), forms.end(), [&](auto* f) {
                return f->Id == b->Id && f->Value == b->Value && f->Text == b->Text;
            }))
            forms.push_back(b);
    }
    // A power of two lets a mask stand for the modulo, and four slots or more for each item leave
    // free slots, which is what ends a failed probe. Five items need 20 slots and get 32.
    std::size_t size = 16;
    while (size < items.size() * 4) size *= 2;
    itemSlots.assign(size, {std::string(), NONE16});
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t at = Quick(items[i]) & (size - 1);; at = (at + 1) & (size - 1))
            if (itemSlots[at].second == NONE16) {
                itemSlots[at] = {items[i], std::uint16_t(i)};
                break;
            }
    itemIds = items;
    badgeForms = forms;
    size = 16;
    while (size < forms.size() * 4) size *= 2;
    // The slot comes from the id alone, so forms sharing an id start at the same slot and follow
    // one another along the probe.
    badgeSlots.assign(size, {nullptr, NONE16});
    for (std::size_t i = 0; i < forms.size(); ++i)
        for (std::size_t at = Quick(forms[i]->Id) & (size - 1);; at = (at + 1) & (size - 1))
            if (!badgeSlots[at].first) {
                badgeSlots[at] = {forms[i], std::uint16_t(i)};
                break;
            }
}

std::size_t ExploreBook::Quick(std::string_view text) {
    // The length and three letters tell a book's few ids apart well enough to find a slot;
    // the slot's id is compared whole.
    if (text.empty()) return 0;
    std::size_t h = text.size() | std::size_t(std::uint8_t(text.front())) << 8 |
                    std::size_t(std::uint8_t(text.back())) << 16 |
                    std::size_t(std::uint8_t(text[text.size() / 2])) << 24;
    // The multiplication carries the low bits upwards, and the upper half is kept because the
    // product's lowest bits would depend on little more than the length.
    return (h * 0x9E3779B97F4A7C15ull) >> 32;
}

std::uint32_t ExploreBook::IndexOf(const Page* page) const {
    // Tests null and the range before byId is read, so any page may be asked about.
    if (!page || page->Id < firstId || std::size_t(page->Id - firstId) >= byId.size()) return NONE;
    const std::uint32_t index = byId[page->Id - firstId];
    // Another page that happens to have an id in the range is not one of the book's.
    return index != NONE && pages[index].get() == page ? index : NONE;
}

std::uint16_t ExploreBook::ItemIndex(const std::string& id) const {
    const std::size_t mask = itemSlots.size() - 1;
    for (std::size_t at = Quick(id) & mask;; at = (at + 1) & mask) {
        const auto& [name, number] = itemSlots[at];
        // A free slot holds NONE16, so one return serves both a match and the end of the probe.
        if (number == NONE16 || name == id) return number;
    }
}

std::uint16_t ExploreBook::BadgeIndex(const Badge& badge) const {
    const std::size_t mask = badgeSlots.size() - 1;
    for (std::size_t at = Quick(badge.Id) & mask;; at = (at + 1) & mask) {
        const auto& [form, number] = badgeSlots[at];
        if (!form) return NONE16;
        // Compares contents, not addresses, so a copy of a book's badge finds its number.
        if (form->Id == badge.Id && form->Value == badge.Value && form->Text == badge.Text)
            return number;
    }
}

std::uint32_t ExploreBook::PageIndex(const std::string& label) const {
    auto it = pageIndex.find(label);
    return it == pageIndex.end() ? NONE : it->second;
}

std::uint32_t ExploreBook::IdOf(const Choice* choice) const {
    // The key is the choice's address: an equal copy of a choice is not found.
    auto it = choiceIds.find(choice);
    return it == choiceIds.end() ? NONE : it->second;
}

std::uint32_t ExploreBook::CharacterIndex(const std::string& id) const {
    // Books have a few characters: a look along the list is quicker than hashing the id.
    for (std::size_t i = 0; i < characterIds.size(); ++i)
        if (characterIds[i] == id) return std::uint32_t(i);
    return NONE;
}

PlayState ExploreBook::NewGame() const {
    PlayState state;
    data->GiveStartingInventory(state.Status);
    return state;
}

bool ExploreBook::Clickable(const Choice& choice, bool usable) {
    if (!usable) return false;
    if (choice.Kind() == ChoiceKind::TimedChoice)
        return static_cast<const TimedChoice&>(choice).Lifetime > 0;
    return true;
}

}  // namespace bivio
