// The arithmetic of the rules: the comparison a Rule stands for, and the addition that
// modifiers and after-choice effects make.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>

#include "model/Enums.h"

namespace bivio {

// Whether the comparison holds; none for a value outside the enumeration.
constexpr std::optional<bool> RuleHolds(Rule rule, std::int32_t value, std::int32_t reference) {
    switch (rule) {
        case Rule::MINORE:
            return value < reference;
        case Rule::MINORE_UGUALE:
            return value <= reference;
        case Rule::UGUALE:
            return value == reference;
        case Rule::MAGGIORE:
            return value > reference;
        case Rule::MAGGIORE_UGUALE:
            return value >= reference;
    }
    return std::nullopt;
}

// value + delta, held at the ends of the 32-bit range instead of wrapping round (a
// statistic pushed past the largest number stays the largest, not a negative one).
constexpr std::int32_t SaturatingAdd(std::int32_t value, std::int32_t delta) {
    std::int64_t sum = static_cast<std::int64_t>(value) + delta;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(sum);
}

}  // namespace bivio
