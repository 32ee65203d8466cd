// The short card that closes a story before the cover comes back: "Fine", whether the ending
// is a good one, and how many of the book's endings the reader has reached. It raises its
// close once. The screens implement it.
#pragma once

#include "base/Event.h"

namespace bivio {

class IClosingCard {
  public:
    virtual ~IClosingCard() = default;
    virtual void Render(bool positive, int reached, int endings) = 0;
    virtual Event<>& OnClose() = 0;
};

}  // namespace bivio
