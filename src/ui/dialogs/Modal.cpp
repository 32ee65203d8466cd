/*
 * Takes input from the canvas groups beside a dialog when it is enabled and gives it back when it
 * is disabled, with a counter on each group so that overlapping dialogs may close in any order.
 */
#include "ui/dialogs/Modal.h"

#include "engine/Element.h"
#include "ui/UIController.h"

namespace bivio {

void Modal::OnEnable() {
    Element* parent = GetElement().Parent();
    if (!parent) return;
    for (Element* sibling : parent->Children()) {
        if (sibling == &GetElement()) continue;
        auto* group = sibling->GetComponent<CanvasGroup>();
        // A screen's group belongs to its transitions.
        if (!group || sibling->GetComponent<UIController>()) continue;
        auto* block = sibling->GetComponent<ModalBlock>();
        if (!block) block = sibling->AddComponent<ModalBlock>();
        // Only the first dialog notes the state. With two up the count is 2; noting it again for
        // the second would save the false set by the first, and the group would stay blocked.
        if (block->count++ == 0) block->interactableBefore = group->interactable;
        group->interactable = false;
        blocked.emplace_back(group);
    }
}

void Modal::OnDisable() {
    for (auto& ref : blocked) {
        CanvasGroup* group = ref.Get();
        // The group may have been destroyed while the dialog was up.
        if (!group) continue;
        auto* block = group->GetElement().GetComponent<ModalBlock>();
        if (block && --block->count == 0) group->interactable = block->interactableBefore;
    }
    blocked.clear();
}

}  // namespace bivio
