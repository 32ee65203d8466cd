/*
 * Reads the scroll area's overflow and position at every frame, and from them places the thumb,
 * fades the bar and brings the cue in or out. Movement is found by comparing with the values kept
 * from the frame before. The height covered by the footer shortens the thumb's track and raises
 * the cue.
 */
#include "ui/book/ScrollCue.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace bivio {

float ScrollCue::Lift() const {
    // How far the footer reaches up into the page, while it shows.
    Element* f = footer.Get();
    if (!f || !f->ActiveInHierarchy()) return 0;
    auto* group = f->GetComponent<CanvasGroup>();
    if (group && group->Alpha() <= 0) return 0;
    float top = f->WorldRect().y + f->WorldRect().height;
    float bottom = GetElement().WorldRect().y;
    return std::clamp(top - bottom, 0.0f, GetElement().Size().y);
}

void ScrollCue::Update() {
    ScrollArea* s = area.Get();
    float overflow = s ? s->Overflow().y : 0;
    float position = s ? s->VerticalNormalizedPosition() : 1;
    double now = GetEngine().Time();
    // The kept values start at -1, so the first frame counts as movement and the hold time starts
    // there.
    if (std::abs(position - lastPosition) > 1e-4f || std::abs(overflow - lastOverflow) > 0.5f)
        movedAt = now;
    lastPosition = position;
    lastOverflow = overflow;

    float lift = Lift();
    float height = GetElement().Size().y - lift;
    // The part in view, as a share of the whole page.
    if (Element* t = thumb.Get(); t && overflow > 1 && height > 0) {
        float view = height + lift;
        // With 800 of track, 900 in view and 900 of overflow, the thumb is 800 * 900 / 1800 = 400
        // long.
        float length = std::clamp(height * view / (view + overflow), MIN_THUMB, height);
        t->rect.anchorMin = t->rect.anchorMax = {1, 1};
        t->rect.pivot = {1, 1};
        t->rect.sizeDelta.y = length;
        t->rect.anchoredPosition = {-margin, -(1 - position) * (height - length)};
    }
    if (auto* b = bar.Get()) {
        float since = float(now - movedAt) - HOLD_SECONDS;
        float alpha = overflow > 1 ? std::clamp(1 - since / FADE_SECONDS, 0.0f, 1.0f) : 0;
        b->SetAlpha(alpha);
    }
    // Position is 1 at the top and 0 at the end, so the product is what remains below: 0.2 of 500
    // leaves 100.
    more = overflow > 1 && position * overflow > blankAtEnd + 1;
    if (auto* c = cue.Get()) {
        // Comes and goes in a quarter of a second.
        float step = GetEngine().DeltaTime() / 0.25f;
        float a = c->Alpha();
        c->SetAlpha(more ? std::min(1.0f, a + step) : std::max(0.0f, a - step));
        c->GetElement().rect.anchoredPosition.y = lift + 28;
    }
}

}  // namespace bivio
