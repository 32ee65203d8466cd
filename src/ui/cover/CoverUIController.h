// The cover screen: fades like the splash and the book, and opens the start popup from its
// button.
#pragma once

#include "engine/controls/Button.h"
#include "ui/FadingUIController.h"

namespace bivio {

class CoverUIController : public FadingUIController {
  public:
    // Opens the popup (set in the cover's template).
    Ref<Button> button;

    std::string Id() const override { return "Cover"; }
    void Start() override;
    // Starts showing "Popup" without waiting for it.
    void ShowPopup();
};

}  // namespace bivio
