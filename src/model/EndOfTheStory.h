// An ending: positive or negative, optionally opening the score screen with a final score.
#pragma once

#include <cstdint>

#include "model/Choice.h"

namespace bivio {

class EndOfTheStory : public Choice {
  public:
    explicit EndOfTheStory(std::string text) : Choice(std::move(text), std::nullopt) {}
    ChoiceKind Kind() const override { return ChoiceKind::EndOfTheStory; }

    bool Success = false;
    bool HasRank = false;
    std::int32_t Final = 0;
};

}  // namespace bivio
