/*
 * Puts the inventory panel into the main scroll area and has the view on the same element list the
 * items, then leaves by having SheetPanel open a new statistics page and close this panel.
 */
#include "ui/sheet/InventoryController.h"

#include "ui/book/ScrollViewController.h"
#include "ui/sheet/InventoryView.h"
#include "ui/sheet/SheetPanel.h"

namespace bivio {

void InventoryController::Awake() {
    view = GetComponent<InventoryView>();
    Ref<InventoryController> self(this);
    if (auto* v = view.Get())
        v->OnGoStats.Add([self] {
            if (self) self->GoStats();
        });
    scrollViewController = SheetPanel::FindScrollView(GetEngine());
}

void InventoryController::Render(const std::shared_ptr<Inventory>& inventory) {
    // Without a scroll area the panel is not moved, yet its items are still listed.
    if (auto* scroll = scrollViewController.Get()) {
        scroll->Add(GetElement());
        scroll->Show(TAG);
    }
    if (auto* v = view.Get()) v->Render(inventory);
}

void InventoryController::Close() {
    if (auto* scroll = scrollViewController.Get()) scroll->Remove(TAG);
}

void InventoryController::GoStats() {
    Ref<InventoryController> self(this);
    SheetPanel::OpenStats(GetEngine(), statsTemplate, [self] {
        if (self) self->Close();
    });
}

}  // namespace bivio
