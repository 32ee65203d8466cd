// The character-remove line ("@personaggio rimuovi").
#pragma once

#include <string_view>

#include "base/Regex.h"

namespace bivio {

class PageCharacterParserRemove {
  public:
    static const Regex reCharacterRemove;
    static bool IsCharacterRemove(std::string_view line) { return reCharacterRemove.IsMatch(line); }
};

}  // namespace bivio
