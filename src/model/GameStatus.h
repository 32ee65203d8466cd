// The play state at one paragraph: where the reader is, whether the footer shows, and the
// reader's character, inventory and badges (each absent until the game gives one).
#pragma once

#include <memory>
#include <string>

#include "model/BadgeList.h"
#include "model/Character.h"
#include "model/Inventory.h"

namespace bivio {

struct GameStatusSerializable;

class GameStatus {
  public:
    GameStatus() = default;
    // A play state is copied only on purpose, with Clone: a plain copy would share the
    // character, inventory and badges with the original.
    GameStatus(const GameStatus&) = delete;
    GameStatus& operator=(const GameStatus&) = delete;
    GameStatus(GameStatus&&) noexcept = default;
    GameStatus& operator=(GameStatus&&) noexcept = default;

    std::string CurrentLabel = "1";  // the game manager's first paragraph
    bool IsFooterShown = false;
    std::shared_ptr<bivio::Character> Character;
    std::shared_ptr<bivio::Inventory> Inventory;
    std::shared_ptr<bivio::BadgeList> BadgeList;

    // Clones of the members present; shares nothing mutable but the character's biography.
    GameStatus Clone() const;
    // The flat save record. It refers to this status's statistics and badges, so it is
    // meant to be written out at once.
    GameStatusSerializable Serialize() const;
};

// The rules' view of one play state: its character, inventory or badge list (each may be
// none). Throws std::invalid_argument "Entity {0} non prevista" for any other value.
class StatusEntities : public IEntityProvider {
  public:
    explicit StatusEntities(const GameStatus& status) : status(status) {}
    std::shared_ptr<IGetSet> GetEntity(EntityType type) override;

  private:
    const GameStatus& status;
};

}  // namespace bivio
