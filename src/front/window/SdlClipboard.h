// The window's clipboard: SDL's, usable while the window is open.
#pragma once

#include "services/Clipboard.h"

namespace bivio {

class SdlClipboard : public Clipboard {
  public:
    bool SetText(const std::string& text) override;
};

}  // namespace bivio
