#include "ui/FadingUIController.h"

#include "platform/Tween.h"

namespace bivio {

Routine FadingUIController::Show() {
    TurnCanvasGroupOn();
    auto* g = cg.Get();
    if (!g) co_return;
    g->SetAlpha(0);
    co_await TweenAlpha(*g, 1, FADE_SECONDS);
}

Routine FadingUIController::Hide() {
    auto* g = cg.Get();
    if (!g) {
        TurnCanvasGroupOff();
        co_return;
    }
    auto fade = TweenAlpha(*g, 0, FADE_SECONDS);
    fade->OnComplete([this] { TurnCanvasGroupOff(); });
    co_await fade;
}

}  // namespace bivio
