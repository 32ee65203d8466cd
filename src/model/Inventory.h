// The reader's items with their quantities, read and written by item id as an entity of the
// rules. Every stored item holds at least 1; a positive Set is absolute, a negative one
// takes its size away.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/OrderedMap.h"
#include "model/IGetSet.h"

namespace bivio {

class Inventory : public IGetSet {
  public:
    class Item {
      public:
        Item() = default;
        Item(std::string id, std::int32_t quantity) : Id(std::move(id)), Quantity(quantity) {}
        std::string Id;
        std::int32_t Quantity = 0;
        Item Clone() const { return *this; }
        bool operator==(const Item&) const = default;
    };

    // Id to item, listed in insertion order; the save loader replaces it as a whole.
    OrderedMap<std::string, Item> Items;

    // The quantity, 0 when the item is not held (exact, case-sensitive id). Never fails.
    std::int32_t Get(const std::string& id) override;
    // 0 removes the item; a negative quantity subtracts its size and removes the item
    // when fewer than 1 would be left (nothing when absent); a positive one replaces.
    void Set(const std::string& id, std::int32_t quantity) override;
    void Clear() { Items.clear(); }

    std::shared_ptr<Inventory> Clone() const;
    // "*** Inventory ***", then "item ID - QUANTITY" per item.
    void ToConsole() const;

    bool operator==(const Inventory& other) const;

  private:
    void Replace(const Item& item);
    void Add(const Item& item);
    void Remove(const std::string& id, std::int64_t amount);
};

}  // namespace bivio
