// What the dice screen asks of the dice in its cage, without their physics: the dice are rigid
// bodies of the Bullet library (DiceSpawner), in a module loaded with the first dice test
// (DiceModule.h), so that no other command loads Bullet.
#pragma once

#include <vector>

#include "base/Event.h"
#include "engine/Component.h"

namespace bivio {

class DiceThrower : public Behaviour {
  public:
    ~DiceThrower() override;

    int NumberOfDice = 3;

    // Throws the dice.
    virtual void Create() = 0;
    // The values reported in the current throw, in the order they came.
    virtual const std::vector<int>& Results() const = 0;

    // Raised when a throw starts, and once with the sum of its faces when its last die has come
    // to rest.
    static inline StaticEvent<> OnRoll;
    static inline StaticEvent<int> OnTotal;
};

}  // namespace bivio
