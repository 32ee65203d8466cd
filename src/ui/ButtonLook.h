// How a button of the templates shows that it cannot be clicked: its label takes the
// disabled text colour (the renderer greys the button's own picture). Part of the look.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace bivio {

class ButtonLook : public Behaviour {
  public:
    Color text;
    Color disabledText;
    void Update() override;
    void Refresh();
};

}  // namespace bivio
