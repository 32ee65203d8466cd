// The tab bar of the character sheet's pages: marks the current tab (not clickable, a faint
// white ground, black text) among the others (black ground, white text). It only marks them;
// the page's own handlers on the same buttons move to the other page.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/controls/Button.h"

namespace bivio {

class TabView : public Behaviour {
  public:
    // The tab marked at start (set in the template).
    int DefaultSelected = 0;
    // The buttons among the bar's descendants, in hierarchy order, collected at start.
    std::vector<Ref<Button>> buttons;

    void Start() override;
    // Marks tab `i` as the current one and every other as selectable.
    void HandleClick(int i);
    void SetAsSelectable(int i);
    void SetAsUnselectable(int i);
};

}  // namespace bivio
