// Reads the characters file (Personaggi.txt) into the template characters, by id in the
// order they are completed. Unrecognised lines are warnings for the attached validator;
// structural faults fail the whole reading.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/Character.h"
#include "model/Validator.h"
#include "platform/OrderedMap.h"

namespace bivio {

using CharacterMap = OrderedMap<std::string, std::shared_ptr<Character>>;

class CharacterParser {
  public:
    // The validator of the reading in progress (or of the last one); none when not given.
    static std::shared_ptr<bivio::Validator> Validator;

    // Throws ScriptError (file "Personaggi.txt", line number and line) on a story block
    // without its end, an end line before any start, a duplicate character, a statistic
    // beyond 32 bits, or a file or line beyond the program's limits (model/Limits.h).
    static CharacterMap Parse(std::string_view characterText,
                              std::shared_ptr<bivio::Validator> _validator = nullptr);

    static constexpr std::string_view FILE_NAME = "Personaggi.txt";
};

}  // namespace bivio
