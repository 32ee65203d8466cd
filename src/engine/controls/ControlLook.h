// How the window draws a control's own picture in its states: colour multipliers for hover,
// pressed and not interactable, and the opacity of a control that cannot be used (what is
// under it shows through). The templates choose their text colours against these.
#pragma once

#include "engine/Math.h"

namespace bivio::ControlLook {

inline constexpr float HOVER_TINT = 0.88f;
inline constexpr float PRESSED_TINT = 0.7f;
inline constexpr float DISABLED_TINT = 0.78f;
inline constexpr float DISABLED_ALPHA = 0.5f;

// The colour a control painted `fill` shows over `under` when it cannot be used.
inline Color DisabledOver(Color fill, Color under) {
    auto mix = [](float f, float u) {
        return f * DISABLED_TINT * DISABLED_ALPHA + u * (1 - DISABLED_ALPHA);
    };
    return {mix(fill.r, under.r), mix(fill.g, under.g), mix(fill.b, under.b), 1};
}

}  // namespace bivio::ControlLook
