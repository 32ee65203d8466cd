/*
 * Drains an image's fill from full to empty over a given time, then turns the button off and calls
 * back.
 */
#include "ui/Cooldown.h"

#include <algorithm>

#include "platform/Engine.h"

namespace bivio {

void Cooldown::Awake() {
    button = GetComponent<Button>();
}

void Cooldown::Go(float time, std::function<void()> done) {
    // Covers a call that comes before Awake has looked the button up.
    if (!button) button = GetComponent<Button>();
    if (auto* image = Image.Get()) image->SetEnabled(true);
    Ref<Button> target = button;
    StartRoutine(CooldownAnimation(time, [target, done = std::move(done)] {
        if (auto* b = target.Get()) b->interactable = false;
        if (done) done();
    }));
}

Routine Cooldown::CooldownAnimation(float totalTime, std::function<void()> done) {
    // Added up in double, which keeps growing where a float would stop.
    double elapsed = 0;
    // At 0.5 of 2 seconds the fill is 0.75; a time of zero or less skips the loop, and with it the
    // division.
    while (elapsed < totalTime) {
        if (auto* image = Image.Get())
            image->SetFillAmount(float(std::clamp(1 - elapsed / totalTime, 0.0, 1.0)));
        elapsed += GetEngine().DeltaTime();
        co_await NextFrame{};
    }
    if (auto* image = Image.Get()) image->SetFillAmount(0);
    if (done) done();
}

}  // namespace bivio
