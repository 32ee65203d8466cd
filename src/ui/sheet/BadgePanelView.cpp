/*
 * Fills the badge grid from a badge list, making one item from the template for each badge, and
 * passes the button's click on through OnGoStats. The view does not choose the next page itself;
 * the owner of the callback does.
 */
#include "ui/sheet/BadgePanelView.h"

#include "engine/Engine.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"
#include "services/EngineServices.h"
#include "services/Resources.h"
#include "ui/AudioManager.h"
#include "ui/book/ScrollViewController.h"
#include "ui/sheet/SheetPanel.h"

namespace bivio {

void BadgePanelView::Awake() {
    Ref<BadgePanelView> self(this);
    if (auto* b = GoStatsBtn.Get())
        b->OnClick.Add([self] {
            if (self) self->GoStats();
        });
    scrollViewController = SheetPanel::FindScrollView(GetEngine());
}

void BadgePanelView::Render(const std::shared_ptr<BadgeList>& badgeListModel) {
    // Clearing comes first so that a repeated Render replaces the items instead of adding to them.
    // It also runs for a null list, which leaves the grid without new items.
    CleanItems();
    RenderItems(badgeListModel);
}

void BadgePanelView::CleanItems() {
    if (Element* grid = Grid.Get())
        for (Element* child : grid->Children()) child->Destroy();
}

void BadgePanelView::RenderItems(const std::shared_ptr<BadgeList>& badgeListModel) {
    Element* grid = Grid.Get();
    if (!grid || !badgeListModel) return;
    Resources& resources = GetResources(GetEngine());
    for (const auto& badge : badgeListModel->Badges) {
        Element* item = GetEngine().Instantiate(badgeItemTemplate, grid);
        // A template that cannot be instantiated ends the whole loop; items made before it stay.
        if (!item) return;
        if (auto* label = item->GetComponentInChildren<Label>(true)) label->text = badge->Text;
        PictureRef picture = resources.TryLoadPicture(FOLDER + badge->Id);
        if (!picture) picture = resources.TryLoadPicture(PLACEHOLDER_PATH);
        // Assigned even when the placeholder was not found either, so the template's own picture
        // does not remain.
        if (auto* image = item->GetComponentInChildren<Image>(true))
            image->picture = std::move(picture);
    }
}

void BadgePanelView::GoStats() {
    if (AudioManager::Instance) AudioManager::Instance->PlayClick();
    // OnGoStats is a plain function that may be unset, hence the test.
    if (OnGoStats) OnGoStats();
}

}  // namespace bivio
