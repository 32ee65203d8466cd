// A conditional jump attached to a page modifier: when the modified value passes the test,
// the reader is sent to `Next` instead of entering the paragraph.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/Enums.h"

namespace bivio {

class AfterPageModifier {
  public:
    AfterPageModifier(bivio::EntityType entityType, std::string name, std::string next,
                      bivio::Rule rule, std::int32_t reference)
        : EntityType(entityType),
          Next(std::move(next)),
          name(std::move(name)),
          rule(rule),
          reference(reference) {}

    // Stored from the script; the jump test itself uses the modifier's own entity and name.
    bivio::EntityType EntityType;
    std::string Next;

    // `Next` when the rule holds for (value, reference); none otherwise, and for a rule
    // outside the enumeration.
    std::optional<std::string> OnModified(std::int32_t value) const;

    const std::string& Name() const { return name; }
    bivio::Rule GetRule() const { return rule; }
    std::int32_t Reference() const { return reference; }

  private:
    std::string name;
    bivio::Rule rule;
    std::int32_t reference;
};

}  // namespace bivio
