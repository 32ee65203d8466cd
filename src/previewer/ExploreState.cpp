/*
 * Packs a play state into a byte string, so that two states are the same to the search when their
 * bytes match. Counts and lengths go before variable parts and a marker stands for an absent one,
 * so neighbouring fields cannot run together. Items and badges are sorted by id, which makes the
 * order of gaining them irrelevant.
 */
#include "previewer/ExploreState.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace bivio {

namespace {

template <class T>
void Put(std::string& key, T value) {
    char bytes[sizeof(T)];
    // Bytes in the machine's own order, so keys compare only within one kind of machine.
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

void PutText(std::string& key, const std::string& text) {
    // The length keeps "ab" + "c" apart from "a" + "bc".
    Put(key, std::uint32_t(text.size()));
    key += text;
}

}  // namespace

void ExploreState::Key(const ExploreBook& book, const PlayState& state, std::string& key) {
    key.clear();
    const GameStatus& s = state.Status;
    std::uint32_t page = book.PageIndex(s.CurrentLabel);
    Put(key, page);
    // Unknown labels share the number NONE, so the label itself tells them apart.
    if (page == ExploreBook::NONE) PutText(key, s.CurrentLabel);
    Put(key, std::uint8_t(s.IsFooterShown));
    if (s.Character) {
        std::uint32_t character = book.CharacterIndex(s.Character->Id());
        Put(key, character);
        if (character == ExploreBook::NONE) PutText(key, s.Character->Id());
        Put(key, std::uint32_t(s.Character->Stats.size()));
        // The template fixes the names in their order; a copy never gains or loses one.
        for (const auto& stat : s.Character->Stats) Put(key, stat ? stat->Value() : 0);
    } else {
        // One below NONE, because NONE already means a character the book does not list.
        Put(key, ExploreBook::NONE - 1);
    }
    if (s.Inventory) {
        std::vector<const Inventory::Item*> items;
        items.reserve(s.Inventory->Items.size());
        for (const auto& [id, item] : s.Inventory->Items) items.push_back(&item);
        std::sort(items.begin(), items.end(),
                  [](const auto* a, const auto* b) { return a->Id < b->Id; });
        Put(key, std::uint32_t(items.size()));
        for (const auto* item : items) {
            PutText(key, item->Id);
            Put(key, item->Quantity);
        }
    } else {
        // Differs from an empty inventory, which writes the count 0.
        Put(key, ExploreBook::NONE);
    }
    if (s.BadgeList) {
        std::vector<const Badge*> badges;
        badges.reserve(s.BadgeList->Badges.size());
        for (const auto& badge : s.BadgeList->Badges)
            if (badge) badges.push_back(badge.get());
        std::sort(badges.begin(), badges.end(),
                  [](const auto* a, const auto* b) { return a->Id < b->Id; });
        Put(key, std::uint32_t(badges.size()));
        // Value and title enter the score screen; two paragraphs may give one id each their own.
        for (const auto* badge : badges) {
            PutText(key, badge->Id);
            Put(key, badge->Value);
            PutText(key, badge->Text);
        }
    } else {
        Put(key, ExploreBook::NONE);
    }
    // States alike in all else stay apart when different choices of the book led to them.
    Put(key, state.LastChoice ? book.IdOf(state.LastChoice.get()) : ExploreBook::NONE);
}

}  // namespace bivio
