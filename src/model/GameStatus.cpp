#include "model/GameStatus.h"

#include "model/GameStatusSerializable.h"
#include "platform/Debugger.h"
#include "platform/Log.h"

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

GameStatusSerializable GameStatus::Serialize() const {
    const bool verbose = Debugger::On(&Debugger::SERIALIZATION);
    if (verbose) Log::Info("GameStatus #SERIALIZE");
    GameStatusSerializable record;
    record.CurrentLabel = CurrentLabel;
    record.IsFooterShown = IsFooterShown;
    if (Character) {
        if (verbose) Character->ToConsole();
        record.CharacterId = Character->Id();
        if (!Character->Stats.empty()) record.CharacterStats = Character->Stats;
    }
    if (Inventory) {
        if (verbose) Inventory->ToConsole();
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
