// A drawing surface: the root of one layer of screens. Layers are drawn in `sortingOrder`,
// then in tree order; screens under one canvas are drawn in child order (later above).
#pragma once

#include "engine/Component.h"

namespace bivio {

class Canvas : public Component {
  public:
    int sortingOrder = 0;
};

}  // namespace bivio
