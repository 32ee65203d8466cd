// The badge panel's view: the badges in the order earned, each with its title and its
// picture "Book/UI/Badges/<id>" (or the placeholder), and the button back to the statistics
// page.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/TemplateLibrary.h"
#include "engine/controls/Button.h"
#include "model/BadgeList.h"

namespace bivio {

class ScrollViewController;

class BadgePanelView : public Behaviour {
  public:
    static inline const std::string FOLDER = "Book/UI/Badges/";
    static inline const std::string PLACEHOLDER_PATH = "_Common/Pix/placeholder";

    std::function<void()> OnGoStats;
    Ref<ScrollViewController> scrollViewController;
    // Parent of the badge items (each a label and an image in its hierarchy).
    Ref<Element> Grid;
    Template badgeItemTemplate;
    Ref<Button> GoStatsBtn;

    // Binds the button and finds the main scroll area (logging when there is none).
    void Awake() override;

    // An empty list, or none, shows no item and no message.
    void Render(const std::shared_ptr<BadgeList>& badgeListModel);
    void CleanItems();
    void RenderItems(const std::shared_ptr<BadgeList>& badgeListModel);
    void GoStats();
};

}  // namespace bivio
