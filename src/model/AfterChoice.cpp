/*
 * Carries out a choice's effect on whichever entity it is given.
 */
#include "model/AfterChoice.h"

#include "base/Log.h"
#include "model/RuleCheck.h"

namespace bivio {

void AfterChoice::OnChoiceDone(IGetSet* entity) const {
    if (!entity) {
        Log::Warning(
            "You're trying to call OnChoiceDone of AfterChoice {} with value {} on null entity of "
            "type {}",
            propertyName, value, EnumName(EntityType));
        return;
    }
    // With a property at 5 and value -2, setting gives -2 and adding gives 3.
    if (shouldSet)
        entity->Set(propertyName, value);
    else
        entity->Set(propertyName, SaturatingAdd(entity->Get(propertyName), value));
}

}  // namespace bivio
