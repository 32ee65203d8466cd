// A condition that gates a choice: an entity's property compared with a reference. The live
// entity is held weakly and rebound at every paragraph entry, so a replaced play state never
// leaves a dangling reference.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/Enums.h"
#include "model/IGetSet.h"

namespace bivio {

class Requirement {
  public:
    Requirement(bivio::EntityType entityType, std::string name, bivio::Rule rule,
                std::int32_t reference)
        : EntityType(entityType), name(std::move(name)), rule(rule), reference(reference) {}

    bivio::EntityType EntityType;

    void SetEntity(std::shared_ptr<IGetSet> e) { entity = std::move(e); }
    std::shared_ptr<IGetSet> Entity() const { return entity.lock(); }

    // False (with a warning) while no entity is bound; throws std::invalid_argument
    // "Invalid rule type" for a rule outside the enumeration.
    bool IsChecked() const;
    // The same test on `entity` (false, silently, for none), binding nothing: the rules can
    // ask it of any play state, on any thread.
    bool HoldsFor(IGetSet* entity) const;

    const std::string& Name() const { return name; }
    bivio::Rule GetRule() const { return rule; }
    std::int32_t Reference() const { return reference; }

  private:
    std::string name;
    bivio::Rule rule;
    std::int32_t reference;
    std::weak_ptr<IGetSet> entity;
};

}  // namespace bivio
