// The screen manager as the game flow reaches it: showing a screen by name and hiding them
// all, each a routine that ends when the transition has.
#pragma once

#include "engine/Component.h"
#include "session/ports/IScreenManager.h"

namespace bivio {

class UIScreens : public Component, public IScreenManager {
  public:
    Routine Show(std::string controlName) override;
    Routine HideAll() override;
};

}  // namespace bivio
