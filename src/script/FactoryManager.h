// Builds the rule records of the chapter, reporting unknown words to the reading's validator.
#pragma once

#include <string_view>

#include "model/AfterChoice.h"
#include "model/AfterPageModifier.h"
#include "model/Requirement.h"
#include "script/ReadContext.h"

namespace bivio {

class FactoryManager {
  public:
    // Entity type word, then rule word, then the reference as a signed 32-bit integer.
    static Requirement CreateRequirement(std::string_view _entityType,
                                         std::string_view propertyName,
                                         std::string_view _comparisonRule,
                                         std::string_view valueReference,
                                         const ReadContext& context);
    static AfterChoice CreateAfterChoice(std::string_view _entityType,
                                         std::string_view propertyName, bool shouldSet,
                                         std::string_view value, const ReadContext& context);
    static AfterPageModifier CreateAfterPageModifier(std::string_view _entityType,
                                                     std::string_view propertyName,
                                                     std::string_view _comparisonRule,
                                                     std::string_view reference,
                                                     std::string_view next,
                                                     const ReadContext& context);
};

}  // namespace bivio
