// A push button. `Click` is what a pointer release on the button (or a test) does: it raises
// `OnClick` when the button takes input, and reports whether it did.
#pragma once

#include "base/Event.h"
#include "engine/controls/Selectable.h"

namespace bivio {

class Button : public Selectable {
  public:
    Event<> OnClick;

    bool Click() {
        if (!TakesInput()) return false;
        OnClick.Invoke();
        return true;
    }
};

}  // namespace bivio
