/*
 * Reads an inventory line into an item with one shared pattern.
 */
#include "script/InventoryParser.h"

#include "script/Numbers.h"

namespace bivio {

const Regex& InventoryParser::reInventory() {
    static const Regex re(R"(@inventario\s*(\w*)\s*(\d*))", Regex::IgnoreCase);
    return re;
}

bool InventoryParser::IsInventoryItem(std::string_view line) {
    return reInventory().IsMatch(line);
}

std::optional<Inventory::Item> InventoryParser::GetInventoryItem(std::string_view line) {
    auto m = reInventory().Match(line);
    // Both groups may be empty, so a bare "@inventario" passes IsInventoryItem and still yields no
    // item here.
    if (!m || m->Group(1).empty()) return std::nullopt;
    // "@inventario spada 3" gives 3, "@inventario spada" gives 1.
    std::int32_t quantity = m->Group(2).empty() ? 1 : ReadInt32(m->Group(2));
    return Inventory::Item(m->GroupStr(1), quantity);
}

}  // namespace bivio
