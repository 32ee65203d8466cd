// The score screen of a ranked ending: the ending's points, the rank table, the badges and
// the ranked statistics; it raises its close once. The screens implement it.
#pragma once

#include <cstdint>

#include "base/Event.h"
#include "rules/ScoreRule.h"

namespace bivio {

class IScore {
  public:
    virtual ~IScore() = default;
    // Each list is absent when the book or the play state has none (no rank table, no
    // badge list, no character).
    virtual void Render(std::int32_t final, const CoupleList& rankList, const CoupleList& badges,
                        const CoupleList& stats) = 0;
    virtual Event<>& OnClose() = 0;
};

}  // namespace bivio
