// A picture slot of the book content that takes the room its picture needs: the column's
// width and the picture's proportions, up to `maxHeight`; without a picture it takes no
// room and draws nothing. Part of the book template's look; the view only fills the slot.
#pragma once

#include "engine/Component.h"

namespace bivio {

class PictureFit : public Behaviour {
  public:
    float maxHeight = 900;
    void Update() override;
    // Applies the rule now (the frame's Update does it too).
    void Fit();
};

}  // namespace bivio
