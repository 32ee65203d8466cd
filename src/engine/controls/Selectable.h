// The base of the controls a reader uses (buttons, toggles, drop-downs, input fields): a
// control is interactable while it is set so, enabled, on an active element, and no canvas
// group above turns interaction off; it takes input while it is interactable and no group
// above has its input paused (a layer coming or going, which keeps its look).
#pragma once

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Element.h"

namespace bivio {

class Selectable : public Component {
  public:
    bool interactable = true;

    bool IsInteractable() const {
        return interactable && IsActiveAndEnabled() &&
               CanvasGroup::GroupsAllowInteraction(GetElement());
    }
    bool TakesInput() const {
        return IsInteractable() && !CanvasGroup::GroupsPauseInput(GetElement());
    }
};

}  // namespace bivio
