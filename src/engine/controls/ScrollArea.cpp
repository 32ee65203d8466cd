/*
 * Keeps a scroll position from 0 to 1 on each axis and turns it into the content's local position.
 * The setters, which `ScrollBy` also uses, store the position and call `ApplyPosition`, which
 * works from the current sizes and so has to run again when those change.
 */
#include "engine/controls/ScrollArea.h"

#include <algorithm>

namespace bivio {

Element* ScrollArea::Viewport() const {
    if (auto* v = viewport.Get()) return v;
    return &GetElement();
}

void ScrollArea::SetVerticalNormalizedPosition(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    bool changed = v != verticalPosition;
    verticalPosition = v;
    ApplyPosition();
    // Sent after the content is placed; a push against either end clamps to the old value and
    // sends nothing.
    if (changed) OnValueChanged.Invoke({horizontalPosition, verticalPosition});
}

void ScrollArea::SetHorizontalNormalizedPosition(float h) {
    h = std::clamp(h, 0.0f, 1.0f);
    bool changed = h != horizontalPosition;
    horizontalPosition = h;
    ApplyPosition();
    if (changed) OnValueChanged.Invoke({horizontalPosition, verticalPosition});
}

Vec2 ScrollArea::Overflow() const {
    auto* c = content.Get();
    if (!c) return {};
    Vec2 cs = c->Size();
    Vec2 vs = Viewport()->Size();
    return {std::max(0.0f, cs.x - vs.x), std::max(0.0f, cs.y - vs.y)};
}

void ScrollArea::ScrollBy(Vec2 delta) {
    Vec2 over = Overflow();
    // With 200 units of overflow, a delta of 40 lowers the position by 0.2.
    if (vertical && over.y > 0) SetVerticalNormalizedPosition(verticalPosition - delta.y / over.y);
    if (horizontal && over.x > 0)
        SetHorizontalNormalizedPosition(horizontalPosition + delta.x / over.x);
}

void ScrollArea::ApplyPosition() {
    auto* c = content.Get();
    if (!c || c->Parent() != Viewport()) return;
    RectF view = Viewport()->LocalRect();
    RectF own = c->LocalRect();
    Vec3 pos = c->LocalPosition();
    Vec2 over = Overflow();
    // At the top (1) the content's upper edge meets the viewport's; at 0 its lower edge does.
    float top = view.y + view.height + over.y * (1 - verticalPosition);
    float left = view.x - over.x * horizontalPosition;
    // An axis switched off keeps its place unless the content fits; subtracting the content's own
    // edge allows for where its origin lies.
    if (vertical || over.y == 0) pos.y = top - (own.y + own.height);
    if (horizontal || over.x == 0) pos.x = left - own.x;
    c->SetLocalPosition(pos);
}

}  // namespace bivio
