// Binds the requirements of a paragraph's choices to the entities of the live play state;
// run at every entry into a paragraph, before it is drawn.
#pragma once

#include "model/IGetSet.h"
#include "model/Page.h"

namespace bivio {

class SetEntitiesForRequirements {
  public:
    static void Execute(const Page& page, IEntityProvider& entities);
};

}  // namespace bivio
