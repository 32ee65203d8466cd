// The biography page of the character sheet, shown in the main scroll area in place of the
// paragraph (tag "CharacterSheetBio"); it leads back to the statistics page, made fresh.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/TemplateLibrary.h"
#include "model/Character.h"

namespace bivio {

class CharacterSheetBioView;
class ScrollViewController;

class CharacterSheetBioController : public Behaviour {
  public:
    static inline const std::string TAG = "CharacterSheetBio";

    Ref<CharacterSheetBioView> view;
    Ref<ScrollViewController> scrollViewController;
    std::shared_ptr<Character> character;
    Template statsTemplate;

    void Awake() override;

    // Moves the page into the main scroll area, shows it and fills it.
    void Render(const std::shared_ptr<Character>& _character);
    void Close();
    // A new statistics page with the play state's inventory and badge list.
    void OpenStat();
};

}  // namespace bivio
