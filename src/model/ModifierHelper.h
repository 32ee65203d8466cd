// Applies a paragraph's modifiers on entry, and evaluates the conditional jumps of the
// paragraph a choice leads to before it is entered. Entities come from the caller.
#pragma once

#include <string>

#include "model/Book.h"
#include "model/IGetSet.h"
#include "model/Page.h"

namespace bivio {

class ModifierHelper {
  public:
    // Every modifier in order: set or add; one whose entity is none logs a warning and is
    // skipped. Jumps are not evaluated here. An entity's refusal (EntityError) passes on.
    static void ApplyModifiers(const Page& page, IEntityProvider& entities);
    // One modifier of the above.
    static void ApplyModifier(const PageModifier& modifier, IEntityProvider& entities);

    // The label to go to instead of `nextLabel`: the first modifier with a jump whose test
    // holds on the value the modification would give is applied (that one only) and its
    // label returned. Otherwise `nextLabel`, with nothing changed.
    static std::string NextLabel(const Book& bookModel, const std::string& nextLabel,
                                 IEntityProvider& entities);
    static std::string NextLabel(const PageMap& pages, const std::string& nextLabel,
                                 IEntityProvider& entities);
};

}  // namespace bivio
