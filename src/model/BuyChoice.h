// The alternate choice ("@scelta-acquisto"): behaves everywhere as a plain choice.
#pragma once

#include "model/Choice.h"

namespace bivio {

class BuyChoice : public Choice {
  public:
    BuyChoice(std::string text, std::string next) : Choice(std::move(text), std::move(next)) {}
    ChoiceKind Kind() const override { return ChoiceKind::BuyChoice; }
};

}  // namespace bivio
