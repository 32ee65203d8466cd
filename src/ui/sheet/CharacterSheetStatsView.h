// The statistics page of the character sheet: the character's name, every statistic with its
// icon and value on one line, and the extra buttons to the inventory ("Inventario") and the
// badges ("Distintivi") when the game has them. Its buttons play the click and raise events;
// the controller decides what they lead to.
#pragma once

#include <memory>
#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/TemplateLibrary.h"
#include "engine/controls/Button.h"
#include "engine/controls/Label.h"
#include "model/BadgeList.h"
#include "model/Character.h"
#include "model/Inventory.h"

namespace bivio {

class ScrollViewController;

class CharacterSheetStatsView : public Behaviour {
  public:
    static inline const std::string ICON_FOLDER = "Book/UI/Footer/";
    static inline const std::string INVENTORY_TEXT = "Inventario";
    static inline const std::string BADGES_TEXT = "Distintivi";

    Ref<ScrollViewController> scrollViewController;
    Event<> OnClose, OnBio, OnInventory, OnBadges;
    Ref<Button> CloseBtn;
    Ref<Button> GoBioBtn;
    // Parent of the statistic items (each an image and a label in its hierarchy).
    Ref<Element> StatGrid;
    Template statItemTemplate;
    // Parent of the extra buttons (each a button with a label in its hierarchy).
    Ref<Element> ExtrasGrid;
    Template extraButtonTemplate;
    // The name the character goes by, over the statistics (may be absent).
    Ref<Label> Title;

    // Binds the buttons and finds the main scroll area (logging when there is none).
    void Awake() override;

    void Render(const Character& character, const std::shared_ptr<Inventory>& inventory,
                const std::shared_ptr<BadgeList>& badgeListModel);
    // One item per statistic, in order: its icon "Book/UI/Footer/<name in lower case>" (the
    // template's when there is none) and "NAME VALUE".
    void RenderStats(const Character& character);
    // The extra button of each that is present.
    void RenderExtras(const std::shared_ptr<Inventory>& inventory);
    void RenderExtras(const std::shared_ptr<BadgeList>& badgeListModel);
    void CleanStats();
    void CleanExtras();

    void Close();
    void GoBio();
    void GoInventory();
    void GoBadges();

  private:
    void AddExtra(const std::string& text, void (CharacterSheetStatsView::*action)());
};

}  // namespace bivio
