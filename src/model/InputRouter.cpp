/*
 * Tests one answer against one stored rule and gives the router's label or none, which lets the
 * caller go on to the next router.
 */
#include "model/InputRouter.h"

#include "base/Utf8.h"
#include "model/RuleCheck.h"

namespace bivio {

std::optional<std::string> NumberRouter::operator()(std::int32_t number) const {
    // A rule check that yields no result counts as not passed.
    if (RuleHolds(rule, number, reference).value_or(false)) return label;
    return std::nullopt;
}

std::optional<std::string> TextRouter::operator()(const std::string& answer) const {
    if (rule == Rule::UGUALE) {
        if (Utf8::EqualsIgnoreCase(answer, reference)) return label;
        return std::nullopt;
    }
    // The router does not keep the validator alive; locking holds it just for this report.
    if (auto v = validator.lock())
        v->AddError("Input-testo ha una regola non prevista, controlla: " + line, lineNumber);
    return std::nullopt;
}

}  // namespace bivio
