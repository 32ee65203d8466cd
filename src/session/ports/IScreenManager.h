// The screen manager as the game flow sees it: shows a screen by name, or hides them all,
// each as a routine that the caller may wait for. The screens implement it.
#pragma once

#include <string>

#include "engine/Routine.h"

namespace bivio {

class IScreenManager {
  public:
    virtual ~IScreenManager() = default;
    // A name no screen has ends at once.
    virtual Routine Show(std::string controlName) = 0;
    virtual Routine HideAll() = 0;
};

}  // namespace bivio
