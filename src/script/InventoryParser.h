// A starting-inventory line "@inventario id quantity": the quantity defaults to 1, 0 takes
// away an item listed earlier, and a line without an id names no item.
#pragma once

#include <optional>
#include <string_view>

#include "base/Regex.h"
#include "model/Inventory.h"

namespace bivio {

class InventoryParser {
  public:
    static const Regex& reInventory();
    static bool IsInventoryItem(std::string_view line);
    // None when the line names no item; throws ScriptError when the quantity does not fit
    // in 32 bits.
    static std::optional<Inventory::Item> GetInventoryItem(std::string_view line);
};

}  // namespace bivio
