// The flat save record of one play state, member by member as the save document holds it;
// an absent member is left out of the document.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Badge.h"
#include "model/Character.h"
#include "model/CharacterStat.h"
#include "model/GameStatus.h"
#include "model/Inventory.h"

namespace bivio {

// A fresh copy of the template character with this id (the character controller's
// GetCopyOfCharacter); throws for an id the book lacks.
using CharacterSource = std::function<std::shared_ptr<Character>(const std::string& characterId)>;

struct GameStatusSerializable {
    std::optional<std::string> CurrentLabel;
    bool IsFooterShown = false;
    std::optional<std::string> CharacterId;
    std::optional<std::vector<std::shared_ptr<CharacterStat>>> CharacterStats;
    std::optional<std::vector<Inventory::Item>> InventoryItems;
    std::optional<std::vector<std::shared_ptr<Badge>>> Badges;

    // The play state the record describes. The character is a copy of its template with
    // the saved statistics in place of the template's (when the record has any). Throws
    // what `getCopyOfCharacter` throws, and SaveError for two items with one id.
    GameStatus Deserialize(const CharacterSource& getCopyOfCharacter) const;
};

}  // namespace bivio
