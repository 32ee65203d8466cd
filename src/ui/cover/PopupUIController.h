// The start popup over the cover: drops in from height `Y1` with a bounce while it fades in,
// and rises to height `Y2` while it fades out; it takes no clicks until either is over.
#pragma once

#include "ui/UIController.h"

namespace bivio {

class PopupUIController : public UIController {
  public:
    // World heights the popup drops from and rises to (set in its template).
    float Y1 = 0;
    float Y2 = 0;

    static constexpr float SHOW_FADE_SECONDS = 0.8f;
    static constexpr float HIDE_FADE_SECONDS = 0.2f;
    static constexpr float MOVE_SECONDS = 0.5f;

    std::string Id() const override { return "Popup"; }
    Routine Show() override;
    Routine Hide() override;
};

}  // namespace bivio
