/*
 * Adds up a ranked ending's points and looks up the rank they earn.
 */
#include "rules/ScoreRule.h"

namespace bivio {

std::int64_t ScoreRule::Points(const CoupleList& list) {
    std::int64_t sum = 0;
    if (list)
        for (const Couple& c : *list) sum += c.Value;
    return sum;
}

std::int64_t ScoreRule::Total(const CoupleList& badges, const CoupleList& stats,
                              std::int32_t final) {
    return std::int64_t(final) + Points(badges) + Points(stats);
}

std::optional<std::string> ScoreRule::RankFor(std::int64_t total, const CoupleList& rankList) {
    if (!rankList || rankList->empty()) return std::nullopt;
    // Needs thresholds in ascending order: with 10, 20 and 30, a total of 15 earns the rank at 20,
    // and 35 the last.
    for (const Couple& rank : *rankList)
        if (rank.Value >= total) return rank.Name;
    return rankList->back().Name;
}

}  // namespace bivio
