/*
 * Gives CharacterParser a single place to call for its line tests and actions, passing each call
 * unchanged to the class of that line kind. It holds no state and sets no order: the caller
 * decides which test comes first and keeps the current character between calls. Results and
 * exceptions of the line classes come back as they are.
 */
#include "script/CharacterParserHelper.h"
#include "script/CommentParser.h"

#include "script/BioHistoryParser.h"
#include "script/BioParser.h"
#include "script/CharacteristicParser.h"
#include "script/EndParser.h"
#include "script/StartParser.h"

namespace bivio {

bool CharacterParserHelper::IsComment(std::string_view line) {
    return CommentParser::IsComment(line);
}
bool CharacterParserHelper::IsCharStart(std::string_view line) {
    return StartParser::IsCharStart(line);
}
std::shared_ptr<Character> CharacterParserHelper::CreateCharacter(std::string_view line) {
    return StartParser::CreateCharacter(line);
}
bool CharacterParserHelper::IsCharBio(std::string_view line) {
    return BioParser::IsCharBio(line);
}
void CharacterParserHelper::AddCharacterBio(std::string_view line, Character* character) {
    BioParser::AddCharacterBio(line, character);
}
bool CharacterParserHelper::IsCharBioHistoryStart(std::string_view line) {
    return BioHistoryParser::IsCharBioHistoryStart(line);
}
// Takes the reader instead of a line because the story covers several; on success the reader has
// moved past the end line, and the caller's loop goes on from there.
void CharacterParserHelper::AddCharacterBioHistory(LineReader& reader, Character* character) {
    BioHistoryParser::AddCharacterBioHistory(reader, character);
}
bool CharacterParserHelper::IsCharStat(std::string_view line) {
    return CharacteristicParser::IsCharStat(line);
}
void CharacterParserHelper::AddCharacterStat(std::string_view line, Character* character) {
    CharacteristicParser::AddCharacterStat(line, character);
}
bool CharacterParserHelper::IsCharEnd(std::string_view line) {
    return EndParser::IsCharEnd(line);
}

}  // namespace bivio
