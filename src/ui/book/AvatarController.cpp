/*
 * Reacts to the avatar's click event, from Awake until OnDestroy. A click looks up the main scroll
 * view by its tag and asks what it shows: anything but the book is removed, otherwise a sheet page
 * is instantiated under the UI canvas and given the character, inventory and badges to draw.
 */
#include "ui/book/AvatarController.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "session/GameManager.h"
#include "ui/book/AvatarView.h"
#include "ui/book/ScrollViewController.h"
#include "ui/sheet/ICharacterSheetPage.h"

namespace bivio {

void AvatarController::Awake() {
    clickHandler = AvatarView::AvatarClicked.Add([this] { ToggleCharacterSheet(); });
}

void AvatarController::OnDestroy() {
    // The handler holds a bare this pointer, so it must be removed before the controller goes.
    AvatarView::AvatarClicked.Remove(clickHandler);
}

void AvatarController::ToggleCharacterSheet() {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    // The cast gives null both for a missing entity and for one that is not a Character.
    auto character = std::dynamic_pointer_cast<Character>(game->GetEntity(EntityType::PERSONAGGIO));
    if (!character) return;
    Element* main = GetEngine().FindWithTag(GameManager::SCROLLVIEW_MAIN_TAG);
    if (!main) {
        Log::Error("No element with tag {} was found", GameManager::SCROLLVIEW_MAIN_TAG);
        return;
    }
    auto* scroll = main->GetComponent<ScrollViewController>();
    if (!scroll) {
        Log::Error("no ScrollViewController");
        return;
    }
    if (scroll->CurrentShown() != ScrollViewController::BOOK) {
        scroll->Remove(scroll->CurrentShown());
        return;
    }
    CreateCharacterSheet(character, *scroll);
}

void AvatarController::CreateCharacterSheet(const std::shared_ptr<Character>& character,
                                            ScrollViewController&) {
    if (!statisticsPageTemplate.Valid()) return;
    Element* canvas = GetEngine().FindWithTag(GameManager::UICANVAS_TAG);
    Element* page = GetEngine().Instantiate(statisticsPageTemplate, canvas);
    if (!page) return;
    for (Component* c : page->Components())
        if (auto* sheet = dynamic_cast<ICharacterSheetPage*>(c)) {
            GameManager* game = GameManager::Instance;
            sheet->Render(character, game->GetInventory(), game->GetBadges());
            return;
        }
}

}  // namespace bivio
