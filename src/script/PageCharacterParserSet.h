// The character-set line ("@personaggio imposta id"): names the paragraph's character.
#pragma once

#include <string>
#include <string_view>

#include "base/Regex.h"

namespace bivio {

class PageCharacterParserSet {
  public:
    static const Regex reCharacterSet;
    static bool IsCharacterSet(std::string_view line) { return reCharacterSet.IsMatch(line); }
    // The character id in lower case; "" when the line is no character-set line.
    static std::string GetCharacterId(std::string_view line);
    static std::string Read(const RegexMatch& m);
};

}  // namespace bivio
