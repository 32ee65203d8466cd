/*
 * Fades the canvas group inside a Transition, which is ended with true once shown and false once
 * hidden.
 */
#include "ui/FadingUIController.h"

#include "engine/Tween.h"

namespace bivio {

Routine FadingUIController::Show() {
    Transition transition(*this);
    TurnCanvasGroupOn();
    auto* g = cg.Get();
    if (!g) co_return;
    g->SetAlpha(0);
    co_await TweenAlpha(*g, 1, FADE_SECONDS);
    transition.End(true);
}

Routine FadingUIController::Hide() {
    auto* g = cg.Get();
    // With no group to fade, the screen turns off at once.
    if (!g) {
        TurnCanvasGroupOff();
        co_return;
    }
    Transition transition(*this);
    co_await TweenAlpha(*g, 0, FADE_SECONDS);
    transition.End(false);
}

}  // namespace bivio
