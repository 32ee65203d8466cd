/*
 * Refits the element every frame, so a change of size is followed.
 */
#include "ui/FitInParent.h"

#include <algorithm>

#include "engine/Element.h"

namespace bivio {

void FitInParent::Update() {
    Fit();
}

void FitInParent::Fit() {
    Element& e = GetElement();
    Element* parent = e.Parent();
    if (!parent) return;
    Vec2 own = e.Size(), box = parent->Size();
    if (own.x <= 0 || own.y <= 0) return;
    // The tighter side decides: 200x100 in a 100x100 box gives min(0.5, 1) = 0.5.
    float k = std::min(box.x / own.x, box.y / own.y);
    if (!enlarge) k = std::min(k, 1.0f);
    e.rect.localScale = {k, k, 1};
}

}  // namespace bivio
