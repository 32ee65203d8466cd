/*
 * Evaluates a condition on an entity's property. IsChecked locks the weak reference, which keeps
 * the entity alive during the test, and hands it to HoldsFor, where RuleHolds compares the value
 * read.
 */
#include "model/Requirement.h"

#include <stdexcept>

#include "base/Log.h"
#include "model/RuleCheck.h"

namespace bivio {

bool Requirement::IsChecked() const {
    auto live = entity.lock();
    if (!live) {
        Log::Warning("You're trying to call IsChecked for {} on null entity of type {}", name,
                     EnumName(EntityType));
        return false;
    }
    return HoldsFor(live.get());
}

bool Requirement::HoldsFor(IGetSet* live) const {
    if (!live) return false;
    auto holds = RuleHolds(rule, live->Get(name), reference);
    if (!holds) throw std::invalid_argument("Invalid rule type");
    return *holds;
}

}  // namespace bivio
