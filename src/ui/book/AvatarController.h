// Opens and closes the character sheet from the footer's avatar: with the book shown it opens
// the statistics page; with a sheet page or a panel open it closes that. Without a character
// nothing happens.
#pragma once

#include <memory>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/TemplateLibrary.h"
#include "model/Character.h"

namespace bivio {

class ScrollViewController;

class AvatarController : public Behaviour {
  public:
    // The statistics page of the character sheet (empty until there is one; its root
    // carries an ICharacterSheetPage).
    Template statisticsPageTemplate;

    void Awake() override;
    void OnDestroy() override;

    void ToggleCharacterSheet();
    void CreateCharacterSheet(const std::shared_ptr<Character>& character,
                              ScrollViewController& scrollViewController);

  private:
    HandlerId clickHandler = 0;
};

}  // namespace bivio
