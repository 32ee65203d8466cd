/*
 * Keeps quantities by item id in a map, where an absent entry reads as 0. Set chooses between
 * erasing, subtracting and overwriting by the sign of the quantity, so it stores nothing below 1.
 */
#include "model/Inventory.h"

#include "base/Log.h"

namespace bivio {

std::int32_t Inventory::Get(const std::string& id) {
    const Item* item = Items.find(id);
    return item ? item->Quantity : 0;
}

void Inventory::Set(const std::string& id, std::int32_t quantity) {
    if (quantity == 0)
        Items.erase(id);
    else if (quantity < 0)
        // Widened so that the smallest 32-bit value has a size too.
        Remove(id, -static_cast<std::int64_t>(quantity));
    else
        Replace(Item(id, quantity));
}

void Inventory::Replace(const Item& item) {
    if (Item* held = Items.find(item.Id))
        held->Quantity = item.Quantity;
    else
        Items.insert(item.Id, item);
}

void Inventory::Add(const Item& item) {
    if (Item* held = Items.find(item.Id))
        held->Quantity += item.Quantity;
    else
        Items.insert(item.Id, item);
}

void Inventory::Remove(const std::string& id, std::int64_t amount) {
    Item* held = Items.find(id);
    if (!held) return;
    // With 5 held, removing 3 leaves 2, while removing 5 leaves 0 and erases the entry. The 64-bit
    // difference also holds an amount of 2147483648, which has no 32-bit form.
    std::int64_t left = static_cast<std::int64_t>(held->Quantity) - amount;
    if (left < 1)
        Items.erase(id);
    else
        held->Quantity = static_cast<std::int32_t>(left);
}

std::shared_ptr<Inventory> Inventory::Clone() const {
    auto copy = std::make_shared<Inventory>();
    copy->Items = Items;  // items are plain values
    return copy;
}

void Inventory::ToConsole() const {
    Log::Info("*** Inventory ***");
    for (const auto& [id, item] : Items) Log::Info("item {} - {}", item.Id, item.Quantity);
}

bool Inventory::operator==(const Inventory& other) const {
    if (Items.size() != other.Items.size()) return false;
    auto a = Items.begin();
    // Both lists are walked in step, so the same items inserted in a different order compare
    // unequal. The size check above keeps `a` from passing its end.
    for (auto b = other.Items.begin(); b != other.Items.end(); ++a, ++b)
        if (!(a->second == b->second)) return false;
    return true;
}

}  // namespace bivio
