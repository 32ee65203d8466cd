// A map that enumerates its entries in insertion order (paragraphs, characters, inventory
// items are listed the way the book wrote them). Lookup is hashed; references to values stay
// valid until their entry is erased.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace bivio {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
  public:
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) { *this = other; }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other) {
        if (this == &other) return *this;
        clear();
        // The keys are distinct already: copy the entries, then index them (play states are
        // copied at every paragraph change).
        entries = std::list<value_type>(other.entries);
        index.reserve(entries.size());
        for (auto it = entries.begin(); it != entries.end(); ++it) index.emplace(it->first, it);
        return *this;
    }

    // Adds the entry at the end; a key already present is left as it was (false).
    bool insert(const K& key, V value) {
        // One hash lookup: the index slot is made first and filled once the entry exists.
        auto [slot, added] = index.try_emplace(key);
        if (!added) return false;
        try {
            entries.emplace_back(key, std::move(value));
        } catch (...) {
            index.erase(slot);
            throw;
        }
        slot->second = std::prev(entries.end());
        return true;
    }

    // The value under `key`, inserted default-constructed at the end when absent.
    V& operator[](const K& key) {
        if (auto it = index.find(key); it != index.end()) return it->second->second;
        insert(key, V{});
        return entries.back().second;
    }

    bool erase(const K& key) {
        auto it = index.find(key);
        if (it == index.end()) return false;
        entries.erase(it->second);
        index.erase(it);
        return true;
    }

    void clear() {
        index.clear();
        entries.clear();
    }
    // Room in the index for `n` entries, so that adding them does not rehash on the way.
    void reserve(std::size_t n) { index.reserve(n); }

    bool contains(const K& key) const { return index.contains(key); }

    V* find(const K& key) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &it->second->second;
    }
    const V* find(const K& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &it->second->second;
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
    bool empty() const { return entries.empty(); }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

  private:
    std::list<value_type> entries;
    std::unordered_map<K, iterator, Hash> index;
};

}  // namespace bivio
