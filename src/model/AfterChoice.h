// The effect of taking a choice: a property of an entity set to, or increased by, a value
// when the next paragraph is entered.
#pragma once

#include <cstdint>
#include <string>

#include "model/Enums.h"
#include "model/IGetSet.h"

namespace bivio {

class AfterChoice {
  public:
    AfterChoice(bivio::EntityType entityType, std::string propertyName, bool shouldSet,
                std::int32_t value)
        : EntityType(entityType),
          propertyName(std::move(propertyName)),
          shouldSet(shouldSet),
          value(value) {}

    bivio::EntityType EntityType;

    // Applies the effect to the entity; with none it logs a warning and changes nothing.
    void OnChoiceDone(IGetSet* entity) const;

    const std::string& PropertyName() const { return propertyName; }
    bool ShouldSet() const { return shouldSet; }
    std::int32_t Value() const { return value; }

  private:
    std::string propertyName;
    bool shouldSet;
    std::int32_t value;
};

}  // namespace bivio
