/*
 * Keeps stats, handlers and views in step by index, while viewOf turns a changed statistic back
 * into such an index. Render compares the incoming list with the one held, rebuilds through Clear
 * and CreateViews when they differ, then refreshes the texts. Between renders a statistic's
 * OnChange reaches OnChangeHandler, which only starts the bounce; the new value is written by the
 * next Render.
 */
#include "ui/book/StatContainerController.h"

#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/controls/TextRole.h"
#include "ui/book/StatView.h"

namespace bivio {

bool StatContainerController::Shows(const StatList& list) const {
    // The same list is the same statistic objects: a character's list keeps them, a new copy
    // of a character (or a restored save) brings new ones.
    if (list.size() != stats.size()) return false;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] != stats[i]) return false;
    // An empty list counts as shown only when no views remain.
    return !list.empty() || views.empty();
}

void StatContainerController::Render(const StatList& _stats) {
    // In text mode the statistics are one line.
    TextRoleOf(GetElement()).kind = TextRole::Kind::Row;
    if (!Shows(_stats)) {
        Clear();
        CreateViews(_stats);
    }
    RenderViews(_stats);
    stats = _stats;
}

void StatContainerController::Detach() {
    // Handler i belongs to statistic i, so this must run while stats still holds the list the
    // handlers were added to.
    for (std::size_t i = 0; i < stats.size() && i < handlers.size(); ++i)
        if (stats[i]) stats[i]->OnChange.Remove(handlers[i]);
    handlers.clear();
}

void StatContainerController::Clear() {
    Detach();
    for (Element* child : GetElement().Children()) {
        child->SetActive(false);
        child->Destroy();
    }
    views.clear();
    stats.clear();
    viewOf.clear();
    icons.clear();
}

void StatContainerController::CreateViews(const StatList& _stats) {
    for (const auto& stat : _stats) {
        if (stat) viewOf.emplace(stat.get(), views.size());
        // A null statistic still takes a slot, with id 0, so that later handlers keep the index of
        // their statistic.
        handlers.push_back(
            stat ? stat->OnChange.Add([this](CharacterStat& s) { OnChangeHandler(s); })
                 : HandlerId{0});
        Element* view = GetEngine().Instantiate(statViewTemplate, &GetElement());
        views.emplace_back(view ? view->GetComponent<StatView>() : nullptr);
    }
    // Listening to these from now on (Render records the list itself).
    stats = _stats;
}

void StatContainerController::RenderViews(const StatList& _stats) {
    for (std::size_t i = 0; i < _stats.size() && i < views.size(); ++i)
        if (auto* view = views[i].Get(); view && _stats[i])
            view->Render(_stats[i]->Name(), _stats[i]->Value(), &icons);
}

void StatContainerController::OnChangeHandler(CharacterStat& stat) {
    auto it = viewOf.find(&stat);
    if (it == viewOf.end() || it->second >= views.size()) return;
    if (auto* view = views[it->second].Get()) view->Animate();
}

std::vector<StatView*> StatContainerController::Views() const {
    std::vector<StatView*> out;
    for (const auto& v : views) out.push_back(v.Get());
    return out;
}

void StatContainerController::OnDestroy() {
    // The handlers capture this, and the shared statistics can outlive the controller.
    Detach();
}

}  // namespace bivio
