// The score of a ranked ending and the rank it earns: the score screen shows them and the
// explorer weighs them with the same rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Badge.h"

namespace bivio {

// The lines of a score screen (ranks, badges, statistics: a name and its points); absent when
// the book or the play state has none.
using CoupleList = std::optional<std::vector<Couple>>;

class ScoreRule {
  public:
    // The ending's points plus the badges' and the statistics' (an absent list adds 0), in
    // 64 bits so that no sum of 32-bit values wraps.
    static std::int64_t Total(const CoupleList& badges, const CoupleList& stats,
                              std::int32_t final);
    // The points of one list (0 for an absent one).
    static std::int64_t Points(const CoupleList& list);
    // The first rank whose threshold is at least the total, else the last; none without
    // ranks.
    static std::optional<std::string> RankFor(std::int64_t total, const CoupleList& rankList);
};

}  // namespace bivio
