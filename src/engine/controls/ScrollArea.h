// A scroll area: shows `content` through `viewport` (usually its first child). The scroll
// state is the normalized position: vertically 1 is the top of the content, 0 its bottom;
// horizontally 0 is the left edge. `ApplyPosition` places the content for the current sizes
// (the layout pass calls it after sizing the content).
#pragma once

#include "base/Event.h"
#include "engine/Element.h"
#include "engine/controls/Selectable.h"

namespace bivio {

class ScrollArea : public Component {
  public:
    Ref<Element> content;
    Ref<Element> viewport;
    bool horizontal = false;
    bool vertical = true;
    // UI units scrolled per wheel step.
    float scrollSensitivity = 40;
    Event<Vec2> OnValueChanged;

    float VerticalNormalizedPosition() const { return verticalPosition; }
    void SetVerticalNormalizedPosition(float v);
    float HorizontalNormalizedPosition() const { return horizontalPosition; }
    void SetHorizontalNormalizedPosition(float h);

    // How far the content reaches beyond the viewport (0 when it fits).
    Vec2 Overflow() const;
    // Scrolls by UI units (positive y moves towards the bottom of the content).
    void ScrollBy(Vec2 delta);
    void ApplyPosition();

  private:
    Element* Viewport() const;
    float verticalPosition = 1;
    float horizontalPosition = 0;
};

}  // namespace bivio
