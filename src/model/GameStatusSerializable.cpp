/*
 * Rebuilds a play state from its save record, the reverse of GameStatus::Serialize. Statistics,
 * items and badges are copied out of the record, so the same record can be loaded more than once.
 * The state is returned only when every part succeeded; an exception on the way leaves the caller
 * with none.
 */
#include "model/GameStatusSerializable.h"

#include "base/Debugger.h"
#include "base/Log.h"
#include "model/SaveError.h"

namespace bivio {

GameStatus GameStatusSerializable::Deserialize(const CharacterSource& getCopyOfCharacter) const {
    const bool verbose = Debugger::On(&Debugger::SERIALIZATION);
    if (verbose) Log::Info("GameStatus #DESERIALIZE");
    GameStatus gs;
    // A record without a label (only a hand-made document lacks one) starts at the first
    // paragraph rather than at no paragraph at all.
    if (CurrentLabel) gs.CurrentLabel = *CurrentLabel;
    gs.IsFooterShown = IsFooterShown;

    // An empty id counts as no character, and any saved statistics are then ignored.
    if (CharacterId && !CharacterId->empty()) {
        gs.Character = getCopyOfCharacter(*CharacterId);
        // Without saved statistics the character keeps those of its template.
        if (CharacterStats && !CharacterStats->empty()) {
            // Fresh statistics, so that no two states loaded from one record share any.
            std::vector<std::shared_ptr<CharacterStat>> stats;
            stats.reserve(CharacterStats->size());
            for (const auto& stat : *CharacterStats)
                if (stat)
                    stats.push_back(std::make_shared<CharacterStat>(stat->Name(), stat->Value(),
                                                                    stat->HasRank()));
            // Replaces the whole list rather than merging by name: a statistic that only the
            // template has is gone after loading.
            gs.Character->Stats = std::move(stats);
        }
    }
    if (InventoryItems) {
        if (verbose) Log::Info("Deserializing inventory");
        auto inventory = std::make_shared<Inventory>();
        for (const Inventory::Item& item : *InventoryItems) {
            if (verbose) Log::Info("Inventory {} - {}", item.Id, item.Quantity);
            // The insert reports false when the id is held already. Stopping here avoids silently
            // choosing between two quantities for one item.
            if (!inventory->Items.insert(item.Id, item))
                throw SaveError("the save holds the inventory item \"" + item.Id + "\" twice");
        }
        gs.Inventory = std::move(inventory);
    }
    if (Badges) {
        if (verbose) Log::Info("Deserializing badges");
        auto badges = std::make_shared<BadgeList>();
        badges->Badges.reserve(Badges->size());
        for (const auto& badge : *Badges) {
            if (!badge) continue;
            if (verbose) Log::Info("Badge " + badge->Id + " - " + badge->Text);
            // Cloned for the same reason as the statistics: the record keeps its own badges.
            badges->Badges.push_back(badge->Clone());
        }
        gs.BadgeList = std::move(badges);
    }
    return gs;
}

}  // namespace bivio
