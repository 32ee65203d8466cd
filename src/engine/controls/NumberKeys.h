// Marks a group of buttons that the number keys press: 1 the first of its children's buttons
// that takes input, 2 the second, and so on (a paragraph's choices). The window's keyboard
// finds the groups among what it draws.
#pragma once

#include "engine/Component.h"

namespace bivio {

class NumberKeys : public Component {
  public:
    // Presses the `n`th (from 1) button that takes input; false when there is none.
    bool Press(int n);
};

}  // namespace bivio
