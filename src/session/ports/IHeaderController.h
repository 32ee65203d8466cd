// The book screen's header as the game flow sees it: the book title and the checkpoint
// marker of the paragraph just entered. The screens implement it.
#pragma once

#include <string>

#include "model/Page.h"

namespace bivio {

class IHeaderController {
  public:
    virtual ~IHeaderController() = default;
    virtual void Render(const Page& page, const std::string& title) = 0;
};

}  // namespace bivio
