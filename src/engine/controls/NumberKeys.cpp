/*
 * Counts `n` down over the direct children's buttons that take input and clicks the one that
 * brings it to zero, returning that click's result.
 */
#include "engine/controls/NumberKeys.h"

#include "engine/Element.h"
#include "engine/controls/Button.h"

namespace bivio {

bool NumberKeys::Press(int n) {
    if (n < 1 || !IsActiveAndEnabled()) return false;
    for (Element* child : GetElement().Children()) {
        auto* b = child->GetComponent<Button>();
        if (!b || child->IsDestroyRequested() || !b->TakesInput()) continue;
        if (--n == 0) return b->Click();
    }
    return false;
}

}  // namespace bivio
