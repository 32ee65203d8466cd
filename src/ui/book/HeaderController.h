// The header of the book screen as the game flow drives it: draws the title and the
// checkpoint marker of each paragraph, and opens the settings panel from its button (a button that
// does nothing, and shows so, while there is no settings panel template).
#pragma once

#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/TemplateLibrary.h"
#include "engine/controls/Button.h"
#include "session/ports/IHeaderController.h"
#include "ui/book/HeaderView.h"

namespace bivio {

class HeaderController : public Behaviour, public IHeaderController {
  public:
    Ref<HeaderView> headerView;
    // The settings panel (empty until there is one).
    Template settingsTemplate;
    // The header's settings button.
    Ref<Button> settingsButton;
    // The word that presses the settings button in text mode.
    static inline const std::string MENU_WORD = "menu";

    void Awake() override;

    void Render(const Page& page, const std::string& title) override;
    // Creates the settings panel under the canvas of the screen.
    void ShowSettings();
};

}  // namespace bivio
