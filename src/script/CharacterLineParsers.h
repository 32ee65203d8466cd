// One reader class per line kind of the characters file (Personaggi.txt), each holding its
// patterns compiled once on first use. All patterns ignore case.
#pragma once

#include <memory>
#include <string_view>

#include "model/Character.h"
#include "platform/Regex.h"
#include "script/LineReader.h"

namespace bivio {

// "@personaggio inizio ID" alone on its line starts a character (id in lower case).
class StartParser {
  public:
    static const Regex& reCharStart();
    static bool IsCharStart(std::string_view line);
    static std::shared_ptr<Character> CreateCharacter(std::string_view line);
};

// "@personaggio fine ID" alone on its line completes the current character.
class EndParser {
  public:
    static const Regex& reCharEnd();
    static bool IsCharEnd(std::string_view line);
};

// "@bio FIELD value" with FIELD one of nome, nick, classe, motto, anni, sesso, altezza, peso.
class BioParser {
  public:
    static const Regex& reCharBio();
    static bool IsCharBio(std::string_view line);
    // Stores the trimmed value in the named field; nothing without a character.
    static void AddCharacterBio(std::string_view line, Character* character);
};

// "@bio storia inizio" … "@bio storia fine": the lines between are the story, verbatim.
class BioHistoryParser {
  public:
    static const Regex& reCharBioHistoryStart();
    static const Regex& reCharBioHistoryEnd();
    static bool IsCharBioHistoryStart(std::string_view line);
    static bool IsCharBioHistoryEnd(std::string_view line);
    // Consumes the block's lines up to and including the end line and appends them to the
    // story; throws ScriptError when the text ends first. Nothing without a character.
    static void AddCharacterBioHistory(LineReader& reader, Character* character);
};

// "@caratteristica NAME VALUE [rank]": the flag only for "rank" written in lower case.
class CharacteristicParser {
  public:
    static constexpr std::string_view RANK = "rank";
    static const Regex& reCharStat();
    static bool IsCharStat(std::string_view line);
    // Throws ScriptError when the value does not fit in 32 bits. Nothing without a character.
    static void AddCharacterStat(std::string_view line, Character* character);
};

}  // namespace bivio
