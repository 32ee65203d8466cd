// An on/off switch; `OnValueChanged` is raised with the new state when it changes.
#pragma once

#include "base/Event.h"
#include "engine/controls/Graphic.h"
#include "engine/controls/Selectable.h"

namespace bivio {

class Toggle : public Selectable {
  public:
    Event<bool> OnValueChanged;
    // The mark drawn while on (optional).
    Ref<Graphic> checkmark;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on) {
        if (on == isOn) return;
        isOn = on;
        OnValueChanged.Invoke(isOn);
    }
    void SetIsOnWithoutNotify(bool on) { isOn = on; }
    // A click flips the switch when the toggle takes input.
    bool Click() {
        if (!TakesInput()) return false;
        SetIsOn(!isOn);
        return true;
    }

  private:
    bool isOn = false;
};

}  // namespace bivio
