// The badge panel, shown in the main scroll area in place of the paragraph (tag
// "BadgePanel"), opened from the statistics page; its button goes back to a statistics page
// made fresh, with the values of the moment.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/TemplateLibrary.h"
#include "model/BadgeList.h"

namespace bivio {

class BadgePanelView;
class ScrollViewController;

class BadgePanelController : public Behaviour {
  public:
    static inline const std::string TAG = "BadgePanel";

    Ref<BadgePanelView> view;
    Ref<ScrollViewController> scrollViewController;
    Template statsTemplate;

    void Awake() override;

    // Moves the panel into the main scroll area, shows it and lists the badges.
    void Render(const std::shared_ptr<BadgeList>& badgeListModel);
    void Close();
    void GoStats();
};

}  // namespace bivio
