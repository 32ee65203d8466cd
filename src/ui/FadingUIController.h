// A screen that fades in and out over one second with the tweens' default ease. It blocks
// the pointer from the first step of its fade-in to the end of its fade-out, and takes no
// clicks while it fades either way.
#pragma once

#include "ui/UIController.h"

namespace bivio {

class FadingUIController : public UIController {
  public:
    static constexpr float FADE_SECONDS = 1.0f;
    Routine Show() override;
    Routine Hide() override;
};

class SplashUIController : public FadingUIController {
  public:
    std::string Id() const override { return "Splash"; }
};

class BookUIController : public FadingUIController {
  public:
    std::string Id() const override { return "Book"; }
};

// The previewer switches at once (the base transitions).
class PreviewerUIController : public UIController {
  public:
    std::string Id() const override { return "Previewer"; }
};

}  // namespace bivio
