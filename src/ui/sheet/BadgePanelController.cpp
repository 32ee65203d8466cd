/*
 * Puts the badge panel into the main scroll area under its tag and takes it out again by the same
 * tag. The view's button comes back here through OnGoStats, and GoStats asks for a statistics
 * page, passing Close as the callback that removes this panel.
 */
#include "ui/sheet/BadgePanelController.h"

#include "ui/book/ScrollViewController.h"
#include "ui/sheet/BadgePanelView.h"
#include "ui/sheet/SheetPanel.h"

namespace bivio {

void BadgePanelController::Awake() {
    view = GetComponent<BadgePanelView>();
    Ref<BadgePanelController> self(this);
    if (auto* v = view.Get())
        v->OnGoStats = [self] {
            if (self) self->GoStats();
        };
    scrollViewController = SheetPanel::FindScrollView(GetEngine());
}

void BadgePanelController::Render(const std::shared_ptr<BadgeList>& badgeListModel) {
    // Without a scroll area the panel is not moved or shown, yet the view is still filled.
    if (auto* scroll = scrollViewController.Get()) {
        scroll->Add(GetElement());
        scroll->Show(TAG);
    }
    if (auto* v = view.Get()) v->Render(badgeListModel);
}

void BadgePanelController::Close() {
    if (auto* scroll = scrollViewController.Get()) scroll->Remove(TAG);
}

void BadgePanelController::GoStats() {
    Ref<BadgePanelController> self(this);
    SheetPanel::OpenStats(GetEngine(), statsTemplate, [self] {
        if (self) self->Close();
    });
}

}  // namespace bivio
