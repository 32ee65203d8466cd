#include "ui/book/Cooldown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"

namespace bivio {

void Cooldown::Awake() {
    button = GetComponent<Button>();
}

void Cooldown::Go(float time, std::function<void()> done) {
    if (!button) button = GetComponent<Button>();
    if (auto* image = Image.Get()) image->SetEnabled(true);
    Ref<Button> target = button;
    StopAllRoutines();
    counting = true;
    total = time;
    start = GetEngine().Time() - GetEngine().DeltaTime();
    finish = [target, done = std::move(done)] {
        if (auto* b = target.Get()) b->interactable = false;
        if (done) done();
    };
    StartRoutine(CooldownAnimation(total, finish));
}

void Cooldown::OnEnable() {
    if (!counting) return;
    StopAllRoutines();
    StartRoutine(CooldownAnimation(total, finish));
}

double Cooldown::Elapsed() const {
    // The frames before this one: the step in the frame of `Go` reads 0, the next one that
    // frame's time, and so on, whether or not the routine ran in between.
    return GetEngine().Time() - GetEngine().DeltaTime() - start;
}

void Cooldown::ShowSeconds(double left) {
    auto* label = SecondsText.Get();
    if (!label) return;
    label->SetEnabled(left > 0);
    // Up to the next whole second: "1 s" until the time is up.
    if (left > 0) label->text = std::to_string(int(std::ceil(left - 1e-6))) + " s";
}

Routine Cooldown::CooldownAnimation(float totalTime, std::function<void()> done) {
    for (double elapsed = Elapsed(); elapsed < totalTime; elapsed = Elapsed()) {
        if (auto* image = Image.Get())
            image->SetFillAmount(float(std::clamp(1 - elapsed / totalTime, 0.0, 1.0)));
        ShowSeconds(totalTime - elapsed);
        co_await NextFrame{};
    }
    counting = false;
    if (auto* image = Image.Get()) image->SetFillAmount(0);
    ShowSeconds(0);
    if (done) done();
}

}  // namespace bivio
