// The dice test as the game flow sees it: set up with the property's name and value, the
// reference and the dice, it raises the outcome once when the reader leaves it. The dice
// layer implements it.
#pragma once

#include <cstdint>
#include <string>

#include "base/Event.h"

namespace bivio {

class IMinigameDice {
  public:
    virtual ~IMinigameDice() = default;
    virtual void Init(const std::string& name, std::int32_t value, std::int32_t reference,
                      std::int32_t numDice, std::int32_t sideDice, std::int32_t modDice) = 0;
    // True when the test was passed.
    virtual Event<bool>& OnEnd() = 0;
};

}  // namespace bivio
