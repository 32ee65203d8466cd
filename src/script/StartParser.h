// The character start line "@personaggio inizio ID", alone on its line: a new character
// whose id is the word in lower case.
#pragma once

#include <memory>
#include <string_view>

#include "base/Regex.h"
#include "model/Character.h"

namespace bivio {

class StartParser {
  public:
    static const Regex& reCharStart();
    static bool IsCharStart(std::string_view line);
    static std::shared_ptr<Character> CreateCharacter(std::string_view line);
};

}  // namespace bivio
