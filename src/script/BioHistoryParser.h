// A biography story block, "@bio storia inizio" to "@bio storia fine": the lines between
// are the story exactly as written (comments and keywords inside are story text).
#pragma once

#include <string_view>

#include "base/Regex.h"
#include "model/Character.h"
#include "script/LineReader.h"

namespace bivio {

class BioHistoryParser {
  public:
    static const Regex& reCharBioHistoryStart();
    static const Regex& reCharBioHistoryEnd();
    static bool IsCharBioHistoryStart(std::string_view line);
    static bool IsCharBioHistoryEnd(std::string_view line);
    // Reads the block's lines up to and including its end line and appends each, with a
    // line feed, to the story. Throws ScriptError when the text ends first. Without a
    // character nothing is read.
    static void AddCharacterBioHistory(LineReader& reader, Character* character);
};

}  // namespace bivio
