#include "ui/UIController.h"

#include "platform/Element.h"
#include "ui/UIManager.h"

namespace bivio {

void UIController::Awake() {
    UIManager::Register(this);
    cg = GetComponent<CanvasGroup>();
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

void UIController::TurnCanvasGroupOn() {
    if (auto* g = cg.Get()) {
        g->SetAlpha(1);
        g->blocksRaycasts = true;
        g->interactable = true;
    }
}

void UIController::TurnCanvasGroupOff() {
    if (auto* g = cg.Get()) {
        g->SetAlpha(0);
        g->blocksRaycasts = false;
        g->interactable = false;
    }
}

}  // namespace bivio
