// Puts the book's background picture ("Book/UI/background") in the image slot of its
// element; without one the template's picture stays.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/controls/Image.h"

namespace bivio {

class Background : public Behaviour {
  public:
    static inline const std::string PATH = "Book/UI/background";
    Ref<Image> background;
    void Awake() override;
};

}  // namespace bivio
