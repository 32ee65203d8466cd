/*
 * Turns an inventory into text lines by emptying the list and making one template line per item,
 * and passes the button's click on through OnGoStats, to which InventoryController listens.
 */
#include "ui/sheet/InventoryView.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/controls/Label.h"
#include "ui/book/ScrollViewController.h"
#include "ui/sheet/SheetPanel.h"

namespace bivio {

void InventoryView::Awake() {
    Ref<InventoryView> self(this);
    if (auto* b = GoStatsBtn.Get())
        b->OnClick.Add([self] {
            if (self) self->GoStats();
        });
    scrollViewController = SheetPanel::FindScrollView(GetEngine());
}

void InventoryView::Render(const std::shared_ptr<Inventory>& inventory) {
    CleanItems();
    RenderItems(inventory);
}

void InventoryView::CleanItems() {
    if (Element* items = Items.Get())
        for (Element* child : items->Children()) child->Destroy();
}

void InventoryView::AddLine(const std::string& text) {
    Element* items = Items.Get();
    Element* line = items ? GetEngine().Instantiate(simpleItemTemplate, items) : nullptr;
    // With no parent, or no line made from the template, the text is dropped.
    if (!line) return;
    if (auto* label = line->GetComponentInChildren<Label>(true)) label->text = text;
}

void InventoryView::RenderItems(const std::shared_ptr<Inventory>& inventory) {
    if (!inventory || inventory->Items.empty()) {
        AddLine(EMPTY_TEXT);
        return;
    }
    for (const auto& [id, item] : inventory->Items) {
        // Works on a copy, so the item's id keeps its underscores: "chiave_antica" with quantity 2
        // is shown as "chiave antica 2".
        std::string name = item.Id;
        std::replace(name.begin(), name.end(), '_', ' ');
        AddLine(name + " " + std::to_string(item.Quantity));
    }
}

void InventoryView::GoStats() {
    SheetPanel::Raise(OnGoStats);
}

}  // namespace bivio
