// The base of the controls a reader uses (buttons, toggles, drop-downs, input fields): a
// control takes input only while it is interactable, enabled, on an active element, and no
// canvas group above turns interaction off.
#pragma once

#include "platform/CanvasGroup.h"
#include "platform/Component.h"
#include "platform/Element.h"

namespace bivio {

class Selectable : public Component {
  public:
    bool interactable = true;

    bool IsInteractable() const {
        return interactable && IsActiveAndEnabled() &&
               CanvasGroup::GroupsAllowInteraction(GetElement());
    }
};

}  // namespace bivio
