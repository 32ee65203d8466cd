// A move of the story the rules refused (a fault of the book at a file and line), carried
// out of the change that was trying it so that the change is undone and the reader told.
#pragma once

#include <stdexcept>

#include "rules/Step.h"

namespace bivio {

class StoryError : public std::runtime_error {
  public:
    explicit StoryError(effect::Failure failure)
        : std::runtime_error(failure.Diagnostic()), failure(std::move(failure)) {}
    const effect::Failure& Failure() const { return failure; }

  private:
    effect::Failure failure;
};

}  // namespace bivio
