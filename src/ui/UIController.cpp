/*
 * Switches a screen on and off through its canvas group and counts the animated transitions that
 * hold its input back. A `Transition` raises the count when made and lowers it once, in `End` or
 * else in its destructor; the last to finish settles the group.
 */
#include "ui/UIController.h"

#include "engine/Element.h"
#include "ui/UIManager.h"

namespace bivio {

void UIController::Awake() {
    UIManager::Register(this);
    cg = GetComponent<CanvasGroup>();
    // A screen that is off keeps its element active: `UIManager::Hide` skips inactive ones.
    GetElement().SetActive(true);
    TurnCanvasGroupOff();
}

void UIController::OnDestroy() {
    UIManager::Unregister(this);
}

Routine UIController::Show() {
    TurnCanvasGroupOn();
    co_return;
}

Routine UIController::Hide() {
    TurnCanvasGroupOff();
    co_return;
}

bool UIController::IsOn() const {
    auto* g = cg.Get();
    return g && g->blocksRaycasts;
}

void UIController::TurnCanvasGroupOn() {
    if (auto* g = cg.Get()) {
        g->SetAlpha(1);
        g->blocksRaycasts = true;
        g->interactable = true;
        // `End` lowers the count before it gets here, so the last show leaves input running.
        g->inputPaused = InTransition();
    }
}

void UIController::TurnCanvasGroupOff() {
    if (auto* g = cg.Get()) {
        g->SetAlpha(0);
        g->blocksRaycasts = false;
        g->interactable = false;
        g->inputPaused = false;
    }
}

UIController::Transition::Transition(UIController& s) : screen(&s) {
    ++s.transitions;
    // The controls keep their look while the screen comes or goes; they only take no input.
    if (auto* g = s.cg.Get()) g->inputPaused = true;
}

UIController::Transition::~Transition() {
    if (ended) return;
    UIController* s = screen.Get();
    if (!s || --s->transitions > 0) return;
    // Dropped half way: the screen takes input again if it is on.
    if (auto* g = s->cg.Get()) {
        // `blocksRaycasts` tells whether the screen is on; alpha stays where the animation left
        // it.
        g->interactable = g->blocksRaycasts;
        g->inputPaused = false;
    }
}

void UIController::Transition::End(bool on) {
    if (ended) return;
    ended = true;
    UIController* s = screen.Get();
    if (!s || --s->transitions > 0) return;
    if (on)
        s->TurnCanvasGroupOn();
    else
        s->TurnCanvasGroupOff();
}

}  // namespace bivio
