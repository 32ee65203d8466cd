/*
 * Fills the statistics page: the character's name as title, one item for each stat, and buttons
 * for the inventory and the badges. Both grids are emptied before they are filled, so Render can
 * be called again on the same page. A click travels from a button to a method here, which raises
 * an event for the controller to act on.
 */
#include "ui/sheet/CharacterSheetStatsView.h"

#include "base/Utf8.h"
#include "engine/Engine.h"
#include "engine/controls/Image.h"
#include "services/EngineServices.h"
#include "services/Resources.h"
#include "ui/book/ScrollViewController.h"
#include "ui/sheet/SheetPanel.h"

namespace bivio {

namespace {

// Accepts null, so the callers can pass a grid reference that is not set.
void RemoveChildren(Element* parent) {
    if (!parent) return;
    for (Element* child : parent->Children()) child->Destroy();
}

}  // namespace

void CharacterSheetStatsView::Awake() {
    Ref<CharacterSheetStatsView> self(this);
    if (auto* b = CloseBtn.Get())
        b->OnClick.Add([self] {
            if (self) self->Close();
        });
    if (auto* b = GoBioBtn.Get())
        b->OnClick.Add([self] {
            if (self) self->GoBio();
        });
    scrollViewController = SheetPanel::FindScrollView(GetEngine());
}

void CharacterSheetStatsView::Render(const Character& character,
                                     const std::shared_ptr<Inventory>& inventory,
                                     const std::shared_ptr<BadgeList>& badgeListModel) {
    if (auto* title = Title.Get()) title->text = SheetPanel::DisplayName(character);
    CleanStats();
    RenderStats(character);
    CleanExtras();
    // The order of these two calls sets the order of the buttons: inventory first, then badges.
    RenderExtras(inventory);
    RenderExtras(badgeListModel);
}

void CharacterSheetStatsView::RenderStats(const Character& character) {
    Element* grid = StatGrid.Get();
    if (!grid) return;
    Resources& resources = GetResources(GetEngine());
    for (const auto& stat : character.Stats) {
        Element* item = GetEngine().Instantiate(statItemTemplate, grid);
        // One failed item ends the list, since the same template would be used for the remaining
        // stats.
        if (!item) return;
        // The icon file is named after the stat in lower case: "Forza" looks for "forza" in the
        // icon folder. When there is none, the template's picture stays and the label is still
        // written.
        if (PictureRef icon = resources.TryLoadPicture(ICON_FOLDER + Utf8::ToLower(stat->Name())))
            if (auto* image = item->GetComponentInChildren<Image>(true)) {
                image->picture = std::move(icon);
                image->SetNativeSize();
            }
        if (auto* label = item->GetComponentInChildren<Label>(true))
            label->text = stat->Name() + " " + std::to_string(stat->Value());
    }
}

// Makes one button in the extras grid, with its text and the method to run on a click. Taking a
// method pointer lets the inventory and badge buttons share this code; the handler checks its Ref
// before calling.
void CharacterSheetStatsView::AddExtra(const std::string& text,
                                       void (CharacterSheetStatsView::*action)()) {
    Element* grid = ExtrasGrid.Get();
    if (!grid) return;
    Element* extra = GetEngine().Instantiate(extraButtonTemplate, grid);
    if (!extra) return;
    if (auto* label = extra->GetComponentInChildren<Label>(true)) label->text = text;
    Ref<CharacterSheetStatsView> self(this);
    if (auto* button = extra->GetComponentInChildren<Button>(true))
        button->OnClick.Add([self, action] {
            if (self) (self.Get()->*action)();
        });
}

void CharacterSheetStatsView::RenderExtras(const std::shared_ptr<Inventory>& inventory) {
    // Only null hides the button. An inventory that exists but is empty still gets one, and the
    // same holds for the badge list below.
    if (inventory) AddExtra(INVENTORY_TEXT, &CharacterSheetStatsView::GoInventory);
}

void CharacterSheetStatsView::RenderExtras(const std::shared_ptr<BadgeList>& badgeListModel) {
    if (badgeListModel) AddExtra(BADGES_TEXT, &CharacterSheetStatsView::GoBadges);
}

void CharacterSheetStatsView::CleanStats() {
    RemoveChildren(StatGrid.Get());
}

void CharacterSheetStatsView::CleanExtras() {
    RemoveChildren(ExtrasGrid.Get());
}

void CharacterSheetStatsView::Close() {
    SheetPanel::Raise(OnClose);
}

void CharacterSheetStatsView::GoBio() {
    SheetPanel::Raise(OnBio);
}

void CharacterSheetStatsView::GoInventory() {
    // The click on the inventory button arrives here through the pointer given to AddExtra, and
    // the controller answers the event with OpenInventory.
    SheetPanel::Raise(OnInventory);
}

void CharacterSheetStatsView::GoBadges() {
    SheetPanel::Raise(OnBadges);
}

}  // namespace bivio
