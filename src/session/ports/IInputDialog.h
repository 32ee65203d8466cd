// The dialog that asks the reader for a number or a text: it shows a question and raises
// the answer once, exactly as typed, then closes itself. The screens implement it.
#pragma once

#include <string>

#include "base/Event.h"

namespace bivio {

class IInputDialog {
  public:
    virtual ~IInputDialog() = default;
    virtual void Render(const std::string& title, const std::string& placeholder) = 0;
    virtual Event<const std::string&>& OnConfirm() = 0;
    // A number prompt: the field takes a signed integer only, so a typo cannot pick a path.
    virtual void AcceptIntegersOnly() {}
};

}  // namespace bivio
