#include "ui/ButtonLook.h"

#include "platform/Button.h"
#include "platform/Label.h"

namespace bivio {

void ButtonLook::Update() {
    Refresh();
}

void ButtonLook::Refresh() {
    auto* button = GetComponent<Button>();
    if (!button) return;
    Color now = button->IsInteractable() ? text : disabledText;
    if (auto* label = GetComponentInChildren<Label>(true)) label->color = now;
    for (auto& icon : icons)
        if (auto* image = icon.Get()) image->color = now;
}

}  // namespace bivio
