/*
 * Passes each page to the header view and opens the settings panel from its template; the button
 * stays disabled when that template is not valid.
 */
#include "ui/HeaderController.h"

#include "game/GameManager.h"
#include "platform/Engine.h"

namespace bivio {

void HeaderController::Awake() {
    if (!headerView) headerView = GetComponent<HeaderView>();
    if (auto* b = settingsButton.Get()) {
        b->interactable = settingsTemplate.Valid();
        b->OnClick.Add([this] { ShowSettings(); });
    }
}

void HeaderController::Render(const Page& page, const std::string& title) {
    if (auto* view = headerView.Get()) view->Render(page, title);
}

void HeaderController::ShowSettings() {
    if (!settingsTemplate.Valid()) return;
    // The panel goes on the tagged canvas, or under this element when none is found.
    Element* canvas = GetEngine().FindWithTag(GameManager::UICANVAS_TAG);
    GetEngine().Instantiate(settingsTemplate, canvas ? canvas : &GetElement());
}

}  // namespace bivio
