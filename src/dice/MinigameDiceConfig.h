// The configuration of one running dice test, fixed when the test starts.
#pragma once

#include <cstdint>
#include <string>

namespace bivio {

class MinigameDiceConfig {
  public:
    MinigameDiceConfig(std::string name, std::int32_t value, std::int32_t reference,
                       std::int32_t numDice, std::int32_t sideDice, std::int32_t modDice)
        : Name(std::move(name)),
          Value(value),
          Reference(reference),
          NumDice(numDice),
          SideDice(sideDice),
          ModDice(modDice) {}

    // The property's name as written in the chapter line.
    const std::string Name;
    // The property's value when the test started.
    const std::int32_t Value;
    // The sum must be greater than this.
    const std::int32_t Reference;
    const std::int32_t NumDice;
    // Carried from the line; the physical dice decide the faces.
    const std::int32_t SideDice;
    const std::int32_t ModDice;
};

}  // namespace bivio
