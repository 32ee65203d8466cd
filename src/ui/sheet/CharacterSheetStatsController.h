// The statistics page of the character sheet, shown in the main scroll area in place of the
// paragraph (tag "CharacterSheetStats"). It leads to the biography page and to the inventory
// and badge panels: each is made first, then this page closes, then the next one is
// rendered, all in the same frame.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/TemplateLibrary.h"
#include "model/Character.h"
#include "ui/sheet/ICharacterSheetPage.h"

namespace bivio {

class CharacterSheetStatsView;
class ScrollViewController;

class CharacterSheetStatsController : public Behaviour, public ICharacterSheetPage {
  public:
    static inline const std::string TAG = "CharacterSheetStats";

    Ref<CharacterSheetStatsView> view;
    Ref<ScrollViewController> scrollViewController;
    // The character shown, for the biography page.
    std::shared_ptr<Character> character;
    Template bioTemplate;
    Template inventoryTemplate;
    Template badgePanelTemplate;

    void Awake() override;

    // Moves the page into the main scroll area, shows it and fills it.
    void Render(const std::shared_ptr<Character>& _character,
                const std::shared_ptr<Inventory>& inventory,
                const std::shared_ptr<BadgeList>& badgeListModel) override;
    void Close();
    void OpenBio();
    // With the play state's inventory and badge list.
    void OpenInventory();
    void OpenBadgePanel();
};

}  // namespace bivio
