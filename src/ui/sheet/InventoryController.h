// The inventory panel, shown in the main scroll area in place of the paragraph (tag
// "Inventory"), opened from the statistics page; its button goes back to a statistics page
// made fresh, with the values of the moment.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/TemplateLibrary.h"
#include "model/Inventory.h"

namespace bivio {

class InventoryView;
class ScrollViewController;

class InventoryController : public Behaviour {
  public:
    static inline const std::string TAG = "Inventory";

    Ref<InventoryView> view;
    Ref<ScrollViewController> scrollViewController;
    Template statsTemplate;

    void Awake() override;

    // Moves the panel into the main scroll area, shows it and lists the items.
    void Render(const std::shared_ptr<Inventory>& inventory);
    void Close();
    void GoStats();
};

}  // namespace bivio
