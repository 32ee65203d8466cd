// A change applied to an entity when a paragraph is entered: set the property to `Value`
// (`ShouldSet`) or add `Value` to it; optionally with a conditional jump.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Boxed.h"
#include "model/AfterPageModifier.h"
#include "model/Enums.h"

namespace bivio {

class PageModifier {
  public:
    PageModifier(bivio::EntityType entityType, std::string name, bool shouldSet, std::int32_t val)
        : EntityType(entityType), Name(std::move(name)), ShouldSet(shouldSet), Value(val) {}

    bivio::EntityType EntityType;
    std::string Name;
    bool ShouldSet;
    std::int32_t Value;
    Boxed<bivio::AfterPageModifier> AfterPageModifier;

    // 1-based line of the chapter this modifier was read from (0 when built in code).
    int SourceLine = 0;
};

}  // namespace bivio
