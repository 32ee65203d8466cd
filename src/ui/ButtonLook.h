// How a button of the templates shows that it cannot be clicked: its label (and its
// icons) take the disabled text colour (the renderer greys the button's own picture). Part of the
// look.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/controls/Button.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"

namespace bivio {

class ButtonLook : public Behaviour {
  public:
    Color text;
    Color disabledText;
    // Drawn pictures of the button that follow the text's colour (a menu icon's bars).
    std::vector<Ref<Image>> icons;
    void Update() override;
    void Refresh();

  private:
    // Found once: a page of many buttons refreshes every one of them every frame.
    Ref<bivio::Button> button;
    Ref<Label> label;
};

}  // namespace bivio
