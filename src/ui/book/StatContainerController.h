// The footer's statistics strip: one view per statistic of the character shown. The views
// are made once per statistics list and only refreshed after, and each bounces the moment
// its statistic is assigned.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/TemplateLibrary.h"
#include "model/CharacterStat.h"
#include "ui/book/StatView.h"

namespace bivio {

using StatList = std::vector<std::shared_ptr<CharacterStat>>;

class StatContainerController : public Behaviour {
  public:
    // One statistic view (carries a StatView).
    Template statViewTemplate;

    // Rebuilds the views when `_stats` is not the list shown (other statistic objects), then
    // shows every name and value.
    void Render(const StatList& _stats);
    // Stops listening, removes the views and forgets the list, so the next Render rebuilds.
    void Clear();
    void CreateViews(const StatList& _stats);
    void RenderViews(const StatList& _stats);
    void OnChangeHandler(CharacterStat& stat);

    const StatList& Stats() const { return stats; }
    std::vector<StatView*> Views() const;

    void OnDestroy() override;

  private:
    bool Shows(const StatList& list) const;
    void Detach();
    StatList stats;
    std::vector<Ref<StatView>> views;
    std::vector<HandlerId> handlers;
    // Where each statistic's view is (the first, for one listed twice): a change finds its
    // view without a search.
    std::unordered_map<const CharacterStat*, std::size_t> viewOf;
    IconCache icons;
};

}  // namespace bivio
