/*
 * Gives each choice that has a requirement the provider's current entity of the type it asks for.
 */
#include "model/SetEntitiesForRequirements.h"

namespace bivio {

void SetEntitiesForRequirements::Execute(const Page& page, IEntityProvider& entities) {
    for (const auto& choice : page.Choices)
        if (choice->Requirement)
            choice->Requirement->SetEntity(entities.GetEntity(choice->Requirement->EntityType));
}

}  // namespace bivio
