/*
 * Hooks ShowPopup to the button in Start; without a button or a UIManager nothing happens.
 */
#include "ui/cover/CoverUIController.h"

#include "ui/UIManager.h"

namespace bivio {

void CoverUIController::Start() {
    if (auto* b = button.Get()) b->OnClick.Add([this] { ShowPopup(); });
}

void CoverUIController::ShowPopup() {
    if (auto* m = UIManager::Instance) m->StartRoutine(m->Show("Popup"));
}

}  // namespace bivio
