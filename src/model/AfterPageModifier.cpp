/*
 * Turns the outcome of a rule test into an optional jump label, counting a test without an answer
 * as not passed.
 */
#include "model/AfterPageModifier.h"

#include "model/RuleCheck.h"

namespace bivio {

std::optional<std::string> AfterPageModifier::OnModified(std::int32_t value) const {
    if (RuleHolds(rule, value, reference).value_or(false)) return Next;
    return std::nullopt;
}

}  // namespace bivio
