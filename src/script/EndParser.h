// The character end line "@personaggio fine ID", alone on its line: completes the current
// character (the id written here is not compared with anything).
#pragma once

#include <string_view>

#include "base/Regex.h"

namespace bivio {

class EndParser {
  public:
    static const Regex& reCharEnd();
    static bool IsCharEnd(std::string_view line);
};

}  // namespace bivio
