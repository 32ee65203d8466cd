// A biography line "@bio FIELD value", FIELD one of nome, nick, classe, motto, anni, sesso,
// altezza, peso: the value, trimmed, goes into that field.
#pragma once

#include <memory>
#include <string_view>

#include "base/Regex.h"
#include "model/Character.h"

namespace bivio {

class BioParser {
  public:
    static const Regex& reCharBio();
    static bool IsCharBio(std::string_view line);
    // Creates the biography when the character has none; nothing without a character.
    static void AddCharacterBio(std::string_view line, Character* character);
    // The character's biography, created empty when it has none yet.
    static CharacterBio& BioOf(Character& character);
};

}  // namespace bivio
