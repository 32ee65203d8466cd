// An entity of the play state read and written by name as signed 32-bit integers (the
// character's statistics, the inventory's quantities, the earned badges).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "model/Enums.h"

namespace bivio {

// An entity refused a Get or Set (a statistic the character lacks, a Set on badges).
class EntityError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class IGetSet {
  public:
    virtual ~IGetSet() = default;
    virtual std::int32_t Get(const std::string& name) = 0;
    virtual void Set(const std::string& name, std::int32_t val) = 0;
};

// How the rules reach the live entities without knowing the game manager.
class IEntityProvider {
  public:
    virtual ~IEntityProvider() = default;
    // None when the play state has no such entity yet.
    virtual std::shared_ptr<IGetSet> GetEntity(EntityType type) = 0;
};

}  // namespace bivio
