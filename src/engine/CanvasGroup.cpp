/*
 * Answers questions about an element from the enabled groups on it and above it. Each query passes
 * a callback to one upward walk, nearest group first, and the callback's result says whether to go
 * on. Nothing is cached, so a changed group counts at the next query.
 */
#include "engine/CanvasGroup.h"

#include "engine/Element.h"

namespace bivio {

namespace {
template <class F>
void ForEachGroup(const Element& element, F&& f) {
    for (const Element* e = &element; e; e = e->Parent()) {
        auto* g = e->GetComponent<CanvasGroup>();
        if (!g || !g->IsEnabled()) continue;
        if (!f(*g)) return;
        // Tested after the callback, so a group that ignores its parents still counts itself.
        if (g->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Element& element) {
    float a = 1;
    ForEachGroup(element, [&](const CanvasGroup& g) {
        a *= g.Alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const Element& element) {
    bool ok = true;
    ForEachGroup(element, [&](const CanvasGroup& g) {
        ok = g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::GroupsPauseInput(const Element& element) {
    bool paused = false;
    ForEachGroup(element, [&](const CanvasGroup& g) {
        paused = g.inputPaused;
        return !paused;
    });
    return paused;
}

bool CanvasGroup::GroupsBlockInput(const Element& element) {
    bool ok = true;
    ForEachGroup(element, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts;
        return ok;
    });
    return ok;
}

}  // namespace bivio
