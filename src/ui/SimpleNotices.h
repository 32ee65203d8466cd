// A plain form of the badge popup, a one-button notice, while the app has no full badge
// screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/IBadgeEarned.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Label.h"

namespace bivio {

class MessageDialog;

// A newly earned badge: its title and description, with the badge sound.
class BadgeNotice : public Behaviour, public IBadgeEarned {
  public:
    void Render(const std::string& id, const std::string& text, std::int32_t value,
                const std::string& description) override;
};

}  // namespace bivio
