// The paragraph view as the game flow sees it: it draws a page and reports the choice the
// reader clicked. The screens implement it.
#pragma once

#include <memory>

#include "base/Event.h"
#include "model/Choice.h"
#include "model/Page.h"

namespace bivio {

class IBookView {
  public:
    virtual ~IBookView() = default;
    // Draws the paragraph: pictures, text and one button per choice (a choice whose
    // requirement does not hold is shown but cannot be clicked).
    virtual void Render(const Page& page) = 0;
    // Raised with the clicked choice.
    virtual Event<std::shared_ptr<Choice>>& OnChoiceButtonClicked() = 0;
};

}  // namespace bivio
