// The character-show line ("@personaggio mostra").
#pragma once

#include <string_view>

#include "base/Regex.h"

namespace bivio {

class PageCharacterParserShow {
  public:
    static const Regex reCharacterShow;
    static bool IsCharacterShow(std::string_view line) { return reCharacterShow.IsMatch(line); }
};

}  // namespace bivio
