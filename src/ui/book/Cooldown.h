// The countdown of a timed choice, on the choice button itself: an overlay image that empties
// from full to nothing over the choice's lifetime, after which the button stops taking
// clicks. It moves the story on by itself in no way; it ends with its button. The time goes
// on while the button is hidden (the book under a character sheet page): opening the sheet
// does not stop the clock.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/controls/Button.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"

namespace bivio {

class Cooldown : public Behaviour {
  public:
    // The overlay drawn as a filled image; disabled in the template, enabled by `Go`.
    Ref<bivio::Image> Image;
    // The button on the same element, taken at creation.
    Ref<Button> button;
    // The whole seconds left, written beside the overlay while it runs (may be unset).
    Ref<Label> SecondsText;

    void Awake() override;
    // A countdown interrupted by hiding the button takes up again with the time hidden
    // counted; one whose time ran out meanwhile finishes at once.
    void OnEnable() override;

    // Counts `time` seconds of scaled frame time down; then the button is made
    // non-interactive and `done` (may be empty) runs.
    void Go(float time, std::function<void()> done = {});
    // One step per frame, the first in the frame of `Go`.
    Routine CooldownAnimation(float totalTime, std::function<void()> done);

  private:
    // The countdown under way, if any. Its time is read off the engine's clock rather than
    // added up by the routine, which ends whenever the button is hidden.
    double Elapsed() const;
    void ShowSeconds(double left);
    bool counting = false;
    float total = 0;
    // The engine's time at the start of the frame of `Go`.
    double start = 0;
    std::function<void()> finish;
};

}  // namespace bivio
