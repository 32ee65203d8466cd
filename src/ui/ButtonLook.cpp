#include "ui/ButtonLook.h"

#include "platform/Button.h"
#include "platform/Label.h"

namespace bivio {

void ButtonLook::Update() {
    Refresh();
}

void ButtonLook::Refresh() {
    auto* button = GetComponent<Button>();
    auto* label = GetComponentInChildren<Label>(true);
    if (!button || !label) return;
    label->color = button->IsInteractable() ? text : disabledText;
}

}  // namespace bivio
