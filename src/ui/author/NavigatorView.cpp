/*
 * Puts the navigator's labels, caption and link buttons into the engine's controls and passes the
 * user's choices back as events. SetLinks makes a column's buttons anew on each call, so an index
 * in the pressed event refers to the list given last. The controls are looked up through their Ref
 * at each use, and a missing drop-down or column makes its calls do nothing.
 */
#include "ui/author/NavigatorView.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/controls/Button.h"
#include "engine/controls/Label.h"
#include "engine/controls/LayoutGroup.h"

namespace bivio {

void NavigatorView::Start() {
    if (auto* list = dropdown.Get()) {
        Ref<NavigatorView> self(this);
        list->OnValueChanged.Add([self](int) {
            if (auto* v = self.Get())
                if (auto* d = v->dropdown.Get()) v->picked.Invoke(d->CaptionText());
        });
    }
}

void NavigatorView::SetOptions(const std::vector<std::string>& labels) {
    auto* list = dropdown.Get();
    if (!list) return;
    list->ClearOptions();
    list->AddOptions(labels);
}

void NavigatorView::SetCaption(const std::string& label) {
    if (auto* list = dropdown.Get())
        if (auto* caption = list->captionText.Get()) caption->text = label;
}

void NavigatorView::SetLinks(Column column, const std::vector<std::string>& labels) {
    Element* area = (column == Column::LEFT ? leftPanel : rightPanel).Get();
    if (!area) return;
    for (Element* child : area->Children()) {
        // A column can be rebuilt twice in one frame, by the page event and then by NavigateTo, so
        // buttons already marked may still be among the children.
        if (child->GetComponent<LayoutElement>() || child->IsDestroyRequested()) continue;
        // Out of sight at once: the destruction takes effect only at the end of the frame.
        child->SetActive(false);
        child->Destroy();
    }
    Ref<NavigatorView> self(this);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Element* link = GetEngine().Instantiate(linkButton, area);
        if (!link) {
            Log::Error("The navigator's link button cannot be made");
            return;
        }
        if (auto* text = link->GetComponentInChildren<Label>()) text->text = labels[i];
        if (auto* button = link->GetComponentInChildren<Button>())
            button->OnClick.Add([self, column, i] {
                if (auto* v = self.Get()) v->pressed.Invoke(column, i);
            });
    }
}

Element& NavigatorView::Panel() const {
    Element* p = panel.Get();
    return p ? *p : GetElement();
}

Vec2 NavigatorView::AnchorMax() const {
    return Panel().rect.anchorMax;
}

void NavigatorView::SetAnchorsAndPivot(Vec2 value) {
    RectTransform& r = Panel().rect;
    // One value for all three pins the panel's own point to the same point of its parent: {0.5, 1}
    // hangs it by its top middle from the top edge.
    r.anchorMin = r.anchorMax = r.pivot = value;
}

void NavigatorView::CloseLayer() {
    Element* top = layer.Get();
    if (!top) {
        // Without a layer set, climbs to the topmost ancestor, so closing removes everything under
        // that root.
        top = &GetElement();
        while (top->Parent()) top = top->Parent();
    }
    top->Destroy();
}

}  // namespace bivio
