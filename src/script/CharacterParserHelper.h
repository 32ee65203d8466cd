// The characters reader's facade: one test and one action per line kind, forwarding to the
// line classes. Actions that need a current character do nothing without one.
#pragma once

#include <memory>
#include <string_view>

#include "model/Character.h"
#include "script/LineReader.h"

namespace bivio {

class CharacterParserHelper {
  public:
    static bool IsComment(std::string_view line);
    static bool IsCharStart(std::string_view line);
    static std::shared_ptr<Character> CreateCharacter(std::string_view line);
    static bool IsCharBio(std::string_view line);
    static void AddCharacterBio(std::string_view line, Character* character);
    static bool IsCharBioHistoryStart(std::string_view line);
    static void AddCharacterBioHistory(LineReader& reader, Character* character);
    static bool IsCharStat(std::string_view line);
    static void AddCharacterStat(std::string_view line, Character* character);
    static bool IsCharEnd(std::string_view line);
};

}  // namespace bivio
