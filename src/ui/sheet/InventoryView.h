// The inventory panel's view: one line per item, "ID QUANTITY" with every "_" of the id read
// as a blank, or "Il tuo inventario è vuoto"; and the button back to the statistics page.
#pragma once

#include <memory>
#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/TemplateLibrary.h"
#include "engine/controls/Button.h"
#include "model/Inventory.h"

namespace bivio {

class ScrollViewController;

class InventoryView : public Behaviour {
  public:
    static inline const std::string EMPTY_TEXT = "Il tuo inventario è vuoto";

    Event<> OnGoStats;
    Ref<ScrollViewController> scrollViewController;
    // Parent of the item lines (each a label in its hierarchy).
    Ref<Element> Items;
    Template simpleItemTemplate;
    Ref<Button> GoStatsBtn;

    // Binds the button and finds the main scroll area (logging when there is none).
    void Awake() override;

    // No inventory lists as an empty one.
    void Render(const std::shared_ptr<Inventory>& inventory);
    void CleanItems();
    void RenderItems(const std::shared_ptr<Inventory>& inventory);
    void GoStats();

  private:
    void AddLine(const std::string& text);
};

}  // namespace bivio
