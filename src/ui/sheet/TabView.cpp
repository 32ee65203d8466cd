/*
 * Collects the bar's buttons at start, ties each to its place in the list, and marks one tab by
 * repainting and switching all of them on every click.
 */
#include "ui/sheet/TabView.h"

#include "engine/Element.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"

namespace bivio {

namespace {

// The tab's ground and its first label.
void Paint(Button* button, Color ground, Color text) {
    if (!button) return;
    if (auto* image = button->GetComponent<Image>()) image->color = ground;
    if (auto* label = button->GetComponentInChildren<Label>(true)) label->color = text;
}

}  // namespace

void TabView::Start() {
    buttons.clear();
    Ref<TabView> self(this);
    for (Button* b : GetElement().GetComponentsInChildren<Button>(true)) {
        // The size before adding is the button's index: 0 for the first, 1 for the second.
        int i = int(buttons.size());
        buttons.emplace_back(b);
        b->OnClick.Add([self, i] {
            if (self) self->HandleClick(i);
        });
    }
    // An index that matches no button, such as 5 with two tabs, leaves all of them selectable.
    HandleClick(DefaultSelected);
}

void TabView::HandleClick(int i) {
    for (int j = 0; j < int(buttons.size()); ++j) {
        if (j == i)
            SetAsUnselectable(j);
        else
            SetAsSelectable(j);
    }
}

void TabView::SetAsUnselectable(int i) {
    if (i < 0 || i >= int(buttons.size())) return;
    Button* b = buttons[std::size_t(i)].Get();
    // Paint skips a null button too, so one that is gone is passed over.
    if (b) b->interactable = false;
    Paint(b, Color::FromRgba8(255, 255, 255, 64), Color::Black());
}

void TabView::SetAsSelectable(int i) {
    if (i < 0 || i >= int(buttons.size())) return;
    Button* b = buttons[std::size_t(i)].Get();
    if (b) b->interactable = true;
    Paint(b, Color::Black(), Color::White());
}

}  // namespace bivio
