/*
 * Copies a play state, turns it into a save record and hands its parts to the rules. An absent
 * character, inventory or badge list stays absent in both the clone and the record.
 */
#include "model/GameStatus.h"

#include <fmt/format.h>

#include <stdexcept>

#include "base/Debugger.h"
#include "base/Log.h"
#include "model/GameStatusSerializable.h"

namespace bivio {

GameStatus GameStatus::Clone() const {
    GameStatus copy;
    copy.CurrentLabel = CurrentLabel;
    copy.IsFooterShown = IsFooterShown;
    if (Character) copy.Character = Character->Clone();
    if (Inventory) copy.Inventory = Inventory->Clone();
    if (BadgeList) copy.BadgeList = BadgeList->Clone();
    return copy;
}

// Hands out the live objects, not copies: a Set through the result changes the play state itself.
std::shared_ptr<IGetSet> StatusEntities::GetEntity(EntityType type) {
    switch (type) {
        case EntityType::PERSONAGGIO:
            return status.Character;
        case EntityType::INVENTARIO:
            return status.Inventory;
        case EntityType::DISTINTIVO:
            return status.BadgeList;
    }
    // Reached only by a value outside the enumeration. EnumName gives an empty text for it, so the
    // number is shown instead: 7 reads "Entity 7 non prevista".
    std::string_view name = EnumName(type);
    throw std::invalid_argument(
        fmt::format("Entity {0} non prevista",
                    name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name)));
}

GameStatusSerializable GameStatus::Serialize() const {
    const bool verbose = Debugger::On(&Debugger::SERIALIZATION);
    if (verbose) Log::Info("GameStatus #SERIALIZE");
    GameStatusSerializable record;
    record.CurrentLabel = CurrentLabel;
    record.IsFooterShown = IsFooterShown;
    if (Character) {
        if (verbose) Character->ToConsole();
        record.CharacterId = Character->Id();
        // With no statistics the member stays absent, and loading then keeps those of the template
        // character.
        if (!Character->Stats.empty()) record.CharacterStats = Character->Stats;
    }
    if (Inventory) {
        if (verbose) Inventory->ToConsole();
        // Created even when there are no items, so an empty inventory loads as an empty one and
        // not as none.
        auto& items = record.InventoryItems.emplace();
        items.reserve(Inventory->Items.size());
        for (const auto& [id, item] : Inventory->Items) items.push_back(item);
    }
    if (BadgeList) {
        if (verbose) BadgeList->ToConsole();
        record.Badges = BadgeList->Badges;
    }
    return record;
}

}  // namespace bivio
