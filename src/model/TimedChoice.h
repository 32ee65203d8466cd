// A choice that can be taken only until its countdown of `Lifetime` seconds runs out.
#pragma once

#include "model/Choice.h"

namespace bivio {

class TimedChoice : public Choice {
  public:
    TimedChoice(std::string text, std::string next, float lifetime)
        : Choice(std::move(text), std::move(next)), Lifetime(lifetime) {}
    ChoiceKind Kind() const override { return ChoiceKind::TimedChoice; }
    float Lifetime;
};

}  // namespace bivio
