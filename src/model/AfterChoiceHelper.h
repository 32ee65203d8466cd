// Applies the after-choice effect of the choice just taken, on the live entity.
#pragma once

#include "model/Choice.h"
#include "model/IGetSet.h"

namespace bivio {

class AfterChoiceHelper {
  public:
    // Nothing for none or a choice without effect.
    static void Execute(const Choice* choice, IEntityProvider& entities);
};

}  // namespace bivio
