/*
 * Resolves the effect's entity through the provider and keeps it in a local shared pointer while
 * the effect works on the raw one.
 */
#include "model/AfterChoiceHelper.h"

namespace bivio {

void AfterChoiceHelper::Execute(const Choice* choice, IEntityProvider& entities) {
    if (!choice || !choice->AfterChoice) return;
    auto entity = entities.GetEntity(choice->AfterChoice->EntityType);
    choice->AfterChoice->OnChoiceDone(entity.get());
}

}  // namespace bivio
