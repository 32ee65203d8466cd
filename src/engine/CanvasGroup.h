// The group setting of a whole layer: alpha for everything below, whether the layer takes
// pointer input, and whether its controls are interactable. Groups multiply down the tree
// unless a group ignores its parents.
#pragma once

#include <algorithm>

#include "engine/Component.h"

namespace bivio {

class CanvasGroup : public Component {
  public:
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = std::clamp(a, 0.0f, 1.0f); }
    bool blocksRaycasts = true;
    bool interactable = true;
    // A layer coming or going: its controls keep their look but take no input.
    bool inputPaused = false;
    bool ignoreParentGroups = false;

    // The alpha the element is drawn with: the product of the groups over it.
    static float EffectiveAlpha(const Element& element);
    // False when a group over the element turns interaction off.
    static bool GroupsAllowInteraction(const Element& element);
    // False when a group over the element lets pointer input through.
    static bool GroupsBlockInput(const Element& element);
    // True when a group over the element has its input paused.
    static bool GroupsPauseInput(const Element& element);
    // What a control or a link on the element may take: the groups allow interaction and none
    // has its input paused.
    static bool GroupsTakeInput(const Element& element) {
        return GroupsAllowInteraction(element) && !GroupsPauseInput(element);
    }

  private:
    float alpha = 1;
};

}  // namespace bivio
