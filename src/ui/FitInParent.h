// Scales its element so that it fits inside its parent's rectangle, keeping its proportions:
// a picture set at its own size (an icon, a title) then never spills out of its box.
#pragma once

#include "engine/Component.h"

namespace bivio {

class FitInParent : public Behaviour {
  public:
    // Pictures smaller than the box keep their size unless this is set.
    bool enlarge = false;
    void Update() override;
    void Fit();
};

}  // namespace bivio
