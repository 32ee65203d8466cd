/*
 * Recolours a button's label and icons on each update to match whether it can be clicked, looking
 * up the button and label again only while they are not set.
 */
#include "ui/ButtonLook.h"

#include "engine/controls/Button.h"
#include "engine/controls/Label.h"

namespace bivio {

void ButtonLook::Update() {
    Refresh();
}

void ButtonLook::Refresh() {
    if (!button) button = GetComponent<Button>();
    auto* b = button.Get();
    if (!b) return;
    Color now = b->IsInteractable() ? text : disabledText;
    if (!label) label = GetComponentInChildren<Label>(true);
    if (auto* l = label.Get()) l->color = now;
    for (auto& icon : icons)
        if (auto* image = icon.Get()) image->color = now;
}

}  // namespace bivio
