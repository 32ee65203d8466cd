/*
 * Packs a play state into a compact string of bytes and rebuilds the state from it. Lists are
 * sorted before they are written, so two states that differ just in the order of their items or
 * badges get the same key. Things the book numbers are stored as numbers, the rest as a marker
 * followed by their text, which ties a key to the book it was made with. No field is labelled in
 * the bytes: Append and Decode must handle the same fields in the same order and with the same
 * widths.
 */
#include "author/ExploreState.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace bivio {

namespace {

// Writes a key into a small buffer and hands it over in pieces; Flush hands over the last
// one (not the destructor: a piece that finds no memory throws, which a destructor may not).
class Writer {
  public:
    explicit Writer(std::string& out) : out(out) {}
    // Copies the raw bytes of the value, so the argument's type fixes the width in the key.
    // Changing that type changes the format, and the matching Get must change with it.
    template <class T>
    void Put(T value) {
        if (used + sizeof(T) > sizeof(buffer)) Flush();
        std::memcpy(buffer + used, &value, sizeof(T));
        used += sizeof(T);
    }
    void PutText(const std::string& text) {
        Put(std::uint32_t(text.size()));
        // A text that doesn't fit in the room left goes straight to the output, after a flush that
        // keeps the order. With 254 bytes used, a text of 2 is still buffered and one of 3 is not.
        if (used + text.size() > sizeof(buffer)) {
            Flush();
            out += text;
            return;
        }
        std::memcpy(buffer + used, text.data(), text.size());
        used += text.size();
    }

    void Flush() {
        out.append(buffer, used);
        used = 0;
    }

  private:
    std::string& out;
    char buffer[256];
    std::size_t used = 0;
};

// The entries of a list with their book numbers, put in order of number (entries the book
// does not number last, by id); a short list (the usual case) needs no allocation.
template <class T>
class Sorted {
  public:
    using Entry = std::pair<std::uint16_t, const T*>;
    void Add(const T* entry, std::uint16_t code) {
        if (count < small.size())
            small[count] = {code, entry};
        else {
            // The 17th entry moves the first 16 into the vector, and from then on begin() points
            // there. Pointers taken from begin() earlier no longer cover the list.
            if (large.empty()) large.assign(small.begin(), small.end());
            large.emplace_back(code, entry);
        }
        ++count;
    }
    void Sort() {
        std::sort(begin(), end(), [](const Entry& a, const Entry& b) {
            return a.first != b.first ? a.first < b.first : a.second->Id < b.second->Id;
        });
    }
    std::size_t Size() const { return count; }
    Entry* begin() { return large.empty() ? small.data() : large.data(); }
    Entry* end() { return begin() + count; }

  private:
    // Entries point at the caller's objects, which must stay in place until the key is written.
    std::array<Entry, 16> small;
    std::vector<Entry> large;
    std::size_t count = 0;
};

// Reads a key back.
class Reader {
  public:
    // Keeps a view, not a copy: the key's bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : bytes(bytes) {}
    template <class T>
    T Get() {
        // Checked before the copy, so a short key throws instead of reading past its end.
        if (at + sizeof(T) > bytes.size()) throw std::out_of_range("a key that ends too soon");
        T value;
        std::memcpy(&value, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return value;
    }
    std::string GetText() {
        const auto size = Get<std::uint32_t>();
        if (at + size > bytes.size()) throw std::out_of_range("a key that ends too soon");
        std::string text(bytes.substr(at, size));
        at += size;
        return text;
    }

  private:
    std::string_view bytes;
    std::size_t at = 0;
};

}  // namespace

// Replaces what `key` held, whereas Append adds after it.
void ExploreState::Key(const ExploreBook& book, const PlayState& state, std::string& key) {
    key.clear();
    Append(book, book.PageIndex(state.Status.CurrentLabel), state, key);
}

// Keys may lie end to end in one string. No total length is written, so the caller has to remember
// where each begins.
void ExploreState::Append(const ExploreBook& book, std::uint32_t page, const PlayState& state,
                          std::string& keys) {
    Writer key(keys);
    const GameStatus& s = state.Status;
    key.Put(page);
    if (page == ExploreBook::NONE) key.PutText(s.CurrentLabel);
    key.Put(std::uint8_t(s.IsFooterShown));
    if (s.Character) {
        std::uint32_t character = book.CharacterIndex(s.Character->Id());
        key.Put(character);
        if (character == ExploreBook::NONE) key.PutText(s.Character->Id());
        key.Put(std::uint32_t(s.Character->Stats.size()));
        // The template fixes the names in their order; a copy never gains or loses one.
        for (const auto& stat : s.Character->Stats) key.Put(stat ? stat->Value() : 0);
    } else {
        // NONE already means a character the book doesn't number, so having no character takes the
        // value just below it.
        key.Put(ExploreBook::NONE - 1);
    }
    // No inventory and an empty one are different states: the first writes NONE, the second a
    // count of 0. Badges follow the same rule.
    if (s.Inventory) {
        Sorted<Inventory::Item> items;
        for (const auto& [id, item] : s.Inventory->Items) items.Add(&item, book.ItemIndex(id));
        // Items 7 and 3 are written as 3, 7 whichever was added first; without this the same
        // inventory could give two keys.
        items.Sort();
        key.Put(std::uint32_t(items.Size()));
        for (const auto& [code, item] : items) {
            key.Put(code);
            if (code == ExploreBook::NONE16) key.PutText(item->Id);
            key.Put(item->Quantity);
        }
    } else {
        key.Put(ExploreBook::NONE);
    }
    if (s.BadgeList) {
        Sorted<Badge> badges;
        // Null badges are left out before the count is taken, so the count matches the entries
        // that follow.
        for (const auto& badge : s.BadgeList->Badges)
            if (badge) badges.Add(badge.get(), book.BadgeIndex(*badge));
        badges.Sort();
        key.Put(std::uint32_t(badges.Size()));
        // Value and title enter the score screen; two paragraphs may give one id each their
        // own, and each such form has its own number.
        for (const auto& [code, badge] : badges) {
            key.Put(code);
            if (code != ExploreBook::NONE16) continue;
            key.PutText(badge->Id);
            key.Put(badge->Value);
            key.PutText(badge->Text);
        }
    } else {
        key.Put(ExploreBook::NONE);
    }
    key.Put(state.LastChoice ? book.IdOf(state.LastChoice.get()) : ExploreBook::NONE);
    // Without this last call the bytes still in the buffer would be missing from the key.
    key.Flush();
}

// Expects a key made with the same book. Bytes that end too soon throw std::out_of_range; bytes
// after the last field are not looked at.
PlayState ExploreState::Decode(const ExploreBook& book, std::string_view bytes) {
    Reader key(bytes);
    PlayState state;
    GameStatus& s = state.Status;
    const auto page = key.Get<std::uint32_t>();
    s.CurrentLabel = page == ExploreBook::NONE ? key.GetText() : book.PageAt(page)->Label;
    s.IsFooterShown = key.Get<std::uint8_t>() != 0;
    const auto character = key.Get<std::uint32_t>();
    if (character != ExploreBook::NONE - 1) {
        const std::string id =
            character == ExploreBook::NONE ? key.GetText() : book.CharacterId(character);
        // A fresh copy of the template, then its values: the names and their order are the
        // template's.
        s.Character = character == ExploreBook::NONE ? book.Data().GetCopyOfCharacter(id)
                                                     : book.CharacterTemplate(character).Clone();
        const auto stats = key.Get<std::uint32_t>();
        for (std::uint32_t i = 0; i < stats; ++i) {
            // Read even when the character has no such statistic, because skipping it would shift
            // all the fields that follow. A null statistic was written as 0 and is passed over
            // here.
            const auto value = key.Get<std::int32_t>();
            if (i < s.Character->Stats.size() && s.Character->Stats[i])
                s.Character->Stats[i]->SetValue(value);
        }
    }
    if (const auto items = key.Get<std::uint32_t>(); items != ExploreBook::NONE) {
        s.Inventory = std::make_shared<Inventory>();
        s.Inventory->Items.reserve(items);
        for (std::uint32_t i = 0; i < items; ++i) {
            const auto code = key.Get<std::uint16_t>();
            std::string id = code == ExploreBook::NONE16 ? key.GetText() : book.ItemId(code);
            const auto quantity = key.Get<std::int32_t>();
            // Items go in by order of key, which may differ from the order in the state that was
            // packed; packing the result sorts them again.
            s.Inventory->Items.insert(id, Inventory::Item(id, quantity));
        }
    }
    if (const auto badges = key.Get<std::uint32_t>(); badges != ExploreBook::NONE) {
        s.BadgeList = std::make_shared<BadgeList>();
        for (std::uint32_t i = 0; i < badges; ++i) {
            const auto code = key.Get<std::uint16_t>();
            if (code != ExploreBook::NONE16) {
                // A clone, so that a change to this state's badge leaves the book's own form as it
                // was.
                s.BadgeList->Add(book.BadgeForm(code).Clone());
                continue;
            }
            std::string id = key.GetText();
            const auto value = key.Get<std::int32_t>();
            std::string text = key.GetText();
            s.BadgeList->Add(std::make_shared<Badge>(std::move(id), std::move(text), value, ""));
        }
    }
    const auto last = key.Get<std::uint32_t>();
    if (last != ExploreBook::NONE) state.LastChoice = book.ChoiceAt(last);
    return state;
}

}  // namespace bivio
