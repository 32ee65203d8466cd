/*
 * Plays the popup's entrance and exit as routines that hold a `Transition` while the tweens run
 * and end it with the new state, shown or hidden.
 */
#include "ui/cover/PopupUIController.h"

#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/Tween.h"

namespace bivio {

Routine PopupUIController::Show() {
    Transition transition(*this);
    TurnCanvasGroupOn();
    auto* g = cg.Get();
    if (!g) co_return;
    g->SetAlpha(0);
    Element& e = GetElement();
    e.SetLocalPosition({0, 0, 0});
    auto fade = TweenAlpha(*g, 1, SHOW_FADE_SECONDS);
    auto drop = TweenPositionY(e, Y1, MOVE_SECONDS);
    // `From` makes `Y1` the start and the position set above the end, so the reset to zero has to
    // come first.
    drop->SetEase(Ease::OutBounce).From();
    co_await fade;
    co_await drop;
    transition.End(true);
}

Routine PopupUIController::Hide() {
    auto* g = cg.Get();
    // With no group to fade, the popup is turned off at once, without the rise.
    if (!g) {
        TurnCanvasGroupOff();
        co_return;
    }
    Transition transition(*this);
    Element& e = GetElement();
    auto seq = NewSequence(GetEngine(), &e);
    seq->Join(TweenAlpha(*g, 0, HIDE_FADE_SECONDS));
    seq->Join(TweenPositionY(e, Y2, MOVE_SECONDS));
    seq->SetEase(Ease::InCubic);
    co_await seq;
    transition.End(false);
}

}  // namespace bivio
