// A map that enumerates its entries in insertion order (paragraphs, characters, inventory
// items are listed the way the book wrote them). Lookup is hashed; references to values stay
// valid until their entry is erased.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace bivio {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
  public:
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) { *this = other; }
    OrderedMap(OrderedMap&& other) noexcept
        : entries(std::move(other.entries)), slots(std::move(other.slots)) {
        other.entries.clear();
        other.slots.clear();
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this == &other) return *this;
        entries = std::move(other.entries);
        slots = std::move(other.slots);
        other.entries.clear();
        other.slots.clear();
        return *this;
    }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this == &other) return *this;
        clear();
        // The keys are distinct already: copy the entries, then index them (play states are
        // copied at every paragraph change).
        entries = std::list<value_type>(other.entries);
        Reindex(entries.size());
        return *this;
    }

    // Adds the entry at the end; a key already present is left as it was (false).
    bool insert(const K& key, V value) {
        const std::size_t hash = Tag(key);
        if (Find(key, hash) != npos) return false;
        Grow(entries.size() + 1);
        entries.emplace_back(key, std::move(value));
        Place(hash, std::prev(entries.end()));
        return true;
    }

    // The value under `key`, inserted default-constructed at the end when absent.
    V& operator[](const K& key) {
        if (V* v = find(key)) return *v;
        insert(key, V{});
        return entries.back().second;
    }

    bool erase(const K& key) {
        std::size_t at = Find(key, Tag(key));
        if (at == npos) return false;
        entries.erase(slots[at].entry);
        // Linear probing without markers: the entries after the gap that would be found
        // through it move back into it.
        const std::size_t mask = slots.size() - 1;
        for (std::size_t next = (at + 1) & mask; slots[next].tag; next = (next + 1) & mask) {
            const std::size_t home = Home(slots[next].tag);
            // Whether `home` lies cyclically in (at, next]: then the entry stays.
            const bool stays =
                at <= next ? (at < home && home <= next) : (at < home || home <= next);
            if (stays) continue;
            slots[at] = slots[next];
            at = next;
        }
        slots[at] = Slot{};
        return true;
    }

    void clear() {
        slots.clear();
        entries.clear();
    }

    bool contains(const K& key) const { return Find(key, Tag(key)) != npos; }

    V* find(const K& key) {
        std::size_t at = Find(key, Tag(key));
        return at == npos ? nullptr : &slots[at].entry->second;
    }
    const V* find(const K& key) const {
        std::size_t at = Find(key, Tag(key));
        return at == npos ? nullptr : &slots[at].entry->second;
    }

    // Looks each of `keys` up in turn and calls `found(i, value)` for the i-th (a null value
    // when absent). A pipeline: while one key is compared, the entry of the key 8 places on is
    // asked for, the slot of the one 16 on, and the key 24 on itself, so many lookups into a
    // large map do not each wait on memory.
    template <class F>
    void FindEach(const std::vector<const K*>& keys, F&& found) const {
        constexpr std::size_t ENTRY = 8, SLOT = 16, KEY = 24;
        const std::size_t n = keys.size();
        // The tags from `SLOT` places on, in a ring as long as the pipeline.
        std::size_t tags[SLOT + 1] = {};
        auto tag = [&](std::size_t i) -> std::size_t& { return tags[i % (SLOT + 1)]; };
        for (std::size_t i = 0; i < std::min(n, KEY); ++i) __builtin_prefetch(keys[i]);
        for (std::size_t i = 0; i < std::min(n, SLOT); ++i) tag(i) = Tag(*keys[i]);
        for (std::size_t i = 0; i < n; ++i) {
            if (i + KEY < n) __builtin_prefetch(keys[i + KEY]);
            if (i + SLOT < n) {
                tag(i + SLOT) = Tag(*keys[i + SLOT]);
                if (!slots.empty()) __builtin_prefetch(&slots[Home(tag(i + SLOT))]);
            }
            if (i + ENTRY < n && !slots.empty()) {
                const Slot& s = slots[Home(tag(i + ENTRY))];
                if (s.tag) __builtin_prefetch(&*s.entry);
            }
            const std::size_t at = Find(*keys[i], tag(i));
            found(i, at == npos ? nullptr : &slots[at].entry->second);
        }
    }

    V& at(const K& key) {
        if (V* v = find(key)) return *v;
        throw std::out_of_range("OrderedMap::at: no such key");
    }
    const V& at(const K& key) const {
        if (const V* v = find(key)) return *v;
        throw std::out_of_range("OrderedMap::at: no such key");
    }

    std::size_t size() const { return entries.size(); }
    // Room for `count` entries without re-indexing as they come.
    void reserve(std::size_t count) { Grow(count); }
    bool empty() const { return entries.empty(); }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

  private:
    // The index is one flat table of (hash, entry) slots with linear probing, kept at most
    // half full: no allocation per entry, and a lookup usually reads one slot and one key.
    struct Slot {
        std::size_t tag = 0;  // the key's hash with its lowest bit set; 0 for a free slot
        iterator entry{};
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static std::size_t Tag(const K& key) { return Hash{}(key) | 1; }
    // Where a tag's probe starts: the high bits of a multiplicative mix, so that hashes that
    // differ only in their high bits spread too.
    std::size_t Home(std::size_t tag) const {
        const auto mixed = static_cast<std::uint64_t>(tag) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(slots.size())));
    }

    std::size_t Find(const K& key, std::size_t tag) const {
        if (slots.empty()) return npos;
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = Home(tag); slots[at].tag; at = (at + 1) & mask)
            if (slots[at].tag == tag && slots[at].entry->first == key) return at;
        return npos;
    }

    void Place(std::size_t tag, iterator entry) {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = Home(tag);
        while (slots[at].tag) at = (at + 1) & mask;
        slots[at] = Slot{tag, entry};
    }

    // A table for `count` entries: the smallest power of two (at least 8) at least twice it.
    void Grow(std::size_t count) {
        if (2 * count <= slots.size()) return;
        Reindex(count);
    }
    void Reindex(std::size_t count) {
        std::size_t size = 8;
        while (size < 2 * count) size *= 2;
        slots.assign(size, Slot{});
        for (auto it = entries.begin(); it != entries.end(); ++it) Place(Tag(it->first), it);
    }

    std::list<value_type> entries;
    std::vector<Slot> slots;
};

}  // namespace bivio
