#include "ui/book/HeaderController.h"

#include "engine/Engine.h"
#include "engine/controls/TextRole.h"
#include "session/GameManager.h"

namespace bivio {

void HeaderController::Awake() {
    if (!headerView) headerView = GetComponent<HeaderView>();
    if (auto* b = settingsButton.Get()) {
        b->interactable = settingsTemplate.Valid();
        b->OnClick.Add([this] { ShowSettings(); });
        // Not one of the paragraph's choices: in text mode an entry of its own, listed only
        // while it opens something.
        TextRole& role = TextRoleOf(b->GetElement());
        role.kind = TextRole::Kind::Entry;
        role.word = MENU_WORD;
    }
}

void HeaderController::Render(const Page& page, const std::string& title) {
    if (auto* view = headerView.Get()) view->Render(page, title);
}

void HeaderController::ShowSettings() {
    if (!settingsTemplate.Valid()) return;
    Element* canvas = GetEngine().FindWithTag(GameManager::UICANVAS_TAG);
    GetEngine().Instantiate(settingsTemplate, canvas ? canvas : &GetElement());
}

}  // namespace bivio
