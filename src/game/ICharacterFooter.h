// The footer with the reader's character as the game flow sees it: after every paragraph
// change it brings itself in line with the page and the play state (it reads the
// character and the footer-shown flag from the game manager). The screens implement it.
#pragma once

#include "model/Page.h"

namespace bivio {

class ICharacterFooter {
  public:
    virtual ~ICharacterFooter() = default;
    virtual void Render(const Page& currentPage) = 0;
};

}  // namespace bivio
