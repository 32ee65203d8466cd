// The character-hide line ("@personaggio nascondi").
#pragma once

#include <string_view>

#include "base/Regex.h"

namespace bivio {

class PageCharacterParserHide {
  public:
    static const Regex reCharacterHide;
    static bool IsCharacterHide(std::string_view line) { return reCharacterHide.IsMatch(line); }
};

}  // namespace bivio
