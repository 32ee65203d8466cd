/*
 * Shows the statistics page and moves on from it to the biography, inventory or badge panel. The
 * view raises an event for each button, and Awake ties those events to the methods here. The
 * character is kept from Render for the biography, while the inventory and badges are not kept:
 * they are fetched from the game manager when their panel opens.
 */
#include "ui/sheet/CharacterSheetStatsController.h"

#include "session/GameManager.h"
#include "ui/book/ScrollViewController.h"
#include "ui/sheet/BadgePanelController.h"
#include "ui/sheet/CharacterSheetBioController.h"
#include "ui/sheet/CharacterSheetStatsView.h"
#include "ui/sheet/InventoryController.h"
#include "ui/sheet/SheetPanel.h"

namespace bivio {

void CharacterSheetStatsController::Awake() {
    view = GetComponent<CharacterSheetStatsView>();
    if (auto* v = view.Get()) {
        Ref<CharacterSheetStatsController> self(this);
        // Turns a member function into an event handler. The returned lambda holds its own copies
        // of the Ref and the method pointer, so it does not depend on this local variable after
        // Awake ends.
        auto bind = [self](void (CharacterSheetStatsController::*action)()) {
            return [self, action] {
                if (self) (self.Get()->*action)();
            };
        };
        v->OnClose.Add(bind(&CharacterSheetStatsController::Close));
        v->OnBio.Add(bind(&CharacterSheetStatsController::OpenBio));
        v->OnInventory.Add(bind(&CharacterSheetStatsController::OpenInventory));
        v->OnBadges.Add(bind(&CharacterSheetStatsController::OpenBadgePanel));
    }
    scrollViewController = SheetPanel::FindScrollView(GetEngine());
}

void CharacterSheetStatsController::Render(const std::shared_ptr<Character>& _character,
                                           const std::shared_ptr<Inventory>& inventory,
                                           const std::shared_ptr<BadgeList>& badgeListModel) {
    character = _character;
    if (auto* scroll = scrollViewController.Get()) {
        scroll->Add(GetElement());
        scroll->Show(TAG);
    }
    // The inventory and badge list may be null here: the view then leaves out the matching button.
    // A null character leaves the page shown but not filled.
    if (auto* v = view.Get(); v && character) v->Render(*character, inventory, badgeListModel);
}

void CharacterSheetStatsController::Close() {
    if (auto* scroll = scrollViewController.Get()) scroll->Remove(TAG);
}

void CharacterSheetStatsController::OpenBio() {
    auto* bio = SheetPanel::Create<CharacterSheetBioController>(GetEngine(), bioTemplate);
    // Creation is tried before closing so that a failure leaves this page open instead of an empty
    // scroll area.
    if (!bio) return;
    // Kept: closing destroys this page with its members at the end of the frame.
    auto shown = character;
    Close();
    bio->Render(shown);
}

void CharacterSheetStatsController::OpenInventory() {
    auto* panel = SheetPanel::Create<InventoryController>(GetEngine(), inventoryTemplate);
    if (!panel) return;
    Close();
    GameManager* game = GameManager::Instance;
    // Read at this moment, so the panel gets the game's current inventory and not the one passed
    // to Render. Without a game manager it gets null.
    panel->Render(game ? game->GetInventory() : nullptr);
}

void CharacterSheetStatsController::OpenBadgePanel() {
    auto* panel = SheetPanel::Create<BadgePanelController>(GetEngine(), badgePanelTemplate);
    if (!panel) return;
    Close();
    GameManager* game = GameManager::Instance;
    // A null list is accepted by the badge panel, which then shows no items.
    panel->Render(game ? game->GetBadges() : nullptr);
}

}  // namespace bivio
