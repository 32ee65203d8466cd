// The footer with the reader's character as the game flow sees it: it slides in and out and
// draws the character it is given. What it does after each paragraph change is decided by
// the rules (FooterAction) and applied by the game manager. The screens implement it.
#pragma once

#include <functional>
#include <memory>

#include "model/Character.h"

namespace bivio {

class ICharacterFooter {
  public:
    virtual ~ICharacterFooter() = default;
    // Slides in (nothing when it is shown already).
    virtual void Show() = 0;
    // Slides out; `done` runs once it is out, not at all when it was hidden already.
    virtual void Hide(std::function<void()> done) = 0;
    // The character's statistics and avatar; none clears them.
    virtual void Render(const std::shared_ptr<Character>& character) = 0;
};

}  // namespace bivio
