// What the avatar needs of the character sheet's statistics page: to be filled with the
// reader's character, inventory and badges (the page then moves itself into the main scroll
// area).
#pragma once

#include <memory>

#include "model/BadgeList.h"
#include "model/Character.h"
#include "model/Inventory.h"

namespace bivio {

class ICharacterSheetPage {
  public:
    virtual ~ICharacterSheetPage() = default;
    virtual void Render(const std::shared_ptr<Character>& character,
                        const std::shared_ptr<Inventory>& inventory,
                        const std::shared_ptr<BadgeList>& badges) = 0;
};

}  // namespace bivio
