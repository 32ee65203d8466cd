// Reads the characters file (Personaggi.txt) into the template characters, by id in the
// order they are completed. Unrecognised lines are warnings for the attached validator;
// structural faults fail the whole reading.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "model/Character.h"
#include "model/Validator.h"
#include "script/ReadContext.h"

namespace bivio {

using CharacterMap = OrderedMap<std::string, std::shared_ptr<Character>>;

class CharacterParser {
  public:
    static constexpr std::string_view FILE_NAME = "Personaggi.txt";

    // Throws ScriptError (the context's file, line number and line) on a story block
    // without its end, an end line before any start, a duplicate character, a statistic
    // beyond 32 bits, text that is not UTF-8, or a file, line or number of statistics beyond
    // the program's limits (model/Limits.h). Readings with contexts of their own may run on
    // several threads.
    static CharacterMap Parse(std::string_view characterText, const ReadContext& context);
    // The same with the file name "Personaggi.txt".
    static CharacterMap Parse(std::string_view characterText,
                              std::shared_ptr<bivio::Validator> _validator = nullptr);
};

}  // namespace bivio
