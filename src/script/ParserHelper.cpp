/*
 * Passes each chapter line unchanged to the class for its line kind and returns that class's
 * answer. No state is kept and no order is imposed between kinds: which test runs first is the
 * caller's decision. The modifier, picture, dice and character-set getters do their own matching,
 * so they work without the test before them. The context goes by reference to the readers that
 * take one, which lets them report to the reading's validator. New syntax belongs in the line
 * class; a new kind needs its forwarders here and in the header.
 */
#include "script/ParserHelper.h"

#include "script/BadgeParser.h"
#include "script/BuyChoiceParser.h"
#include "script/CheckpointParser.h"
#include "script/ChoiceParser.h"
#include "script/CommentParser.h"
#include "script/EndOfFileParser.h"
#include "script/EndOfTheStoryParser.h"
#include "script/InputRequestNumberParser.h"
#include "script/InputRequestTextParser.h"
#include "script/InventoryCommandParser.h"
#include "script/LabelParser.h"
#include "script/MinigameDiceParser.h"
#include "script/ModifierParser.h"
#include "script/PageCharacterParserHide.h"
#include "script/PageCharacterParserRemove.h"
#include "script/PageCharacterParserSet.h"
#include "script/PageCharacterParserShow.h"
#include "script/PixParser.h"
#include "script/TimedChoiceParser.h"

namespace bivio {

bool ParserHelper::IsComment(std::string_view l) {
    return CommentParser::IsComment(l);
}
bool ParserHelper::IsEndOfFile(std::string_view l) {
    return EndOfFileParser::IsEndOfFile(l);
}
bool ParserHelper::IsLabel(std::string_view l) {
    return LabelParser::IsLabel(l);
}
std::string ParserHelper::GetParagraphLabel(std::string_view l) {
    return LabelParser::GetParagraphLabel(l);
}
bool ParserHelper::IsInventoryCommand(std::string_view l) {
    return InventoryCommandParser::IsInventoryCommand(l);
}
std::optional<InventoryCommand> ParserHelper::GetInventoryCommand(std::string_view l,
                                                                  const ReadContext& context) {
    return InventoryCommandParser::GetInventoryCommand(l, context);
}
// Set, remove, show and hide share "@personaggio" at the line's start and differ in the word after
// it, so at most one of these four tests holds for a line.
bool ParserHelper::IsCharacterSet(std::string_view l) {
    return PageCharacterParserSet::IsCharacterSet(l);
}
// "@personaggio imposta Mario" gives "mario". An empty result means no match, since the pattern
// needs at least one word character for the id.
std::string ParserHelper::GetCharacterId(std::string_view l) {
    return PageCharacterParserSet::GetCharacterId(l);
}
bool ParserHelper::IsCharacterRemove(std::string_view l) {
    return PageCharacterParserRemove::IsCharacterRemove(l);
}
bool ParserHelper::IsCharacterShow(std::string_view l) {
    return PageCharacterParserShow::IsCharacterShow(l);
}
bool ParserHelper::IsCharacterHide(std::string_view l) {
    return PageCharacterParserHide::IsCharacterHide(l);
}
// In QuickMatcher's table the plain choice allows only spaces between "@scelta" and "[", so
// "@scelta-timer [...]" does not pass as one there.
bool ParserHelper::IsChoice(std::string_view l) {
    return ChoiceParser::IsChoice(l);
}
std::shared_ptr<Choice> ParserHelper::GetChoice(std::string_view l, const ReadContext& context) {
    return ChoiceParser::GetChoice(l, context);
}
bool ParserHelper::IsTimedChoice(std::string_view l) {
    return TimedChoiceParser::IsTimedChoice(l);
}
std::shared_ptr<TimedChoice> ParserHelper::GetTimedChoice(std::string_view l,
                                                          const ReadContext& context) {
    return TimedChoiceParser::GetTimedChoice(l, context);
}
bool ParserHelper::IsBuyChoice(std::string_view l) {
    return BuyChoiceParser::IsBuyChoice(l);
}
// Takes no context, so this call cannot hand the reading's validator to BuyChoiceParser; the same
// holds for GetBadge and GetEndOfTheStory with their classes.
std::shared_ptr<BuyChoice> ParserHelper::GetBuyChoice(std::string_view l) {
    return BuyChoiceParser::GetBuyChoice(l);
}
// Looks for "@modificatore" only. A line with just "@dopoModifica" fails this test, and no
// forwarder here reads such a jump alone.
bool ParserHelper::IsModifier(std::string_view l) {
    return ModifierParser::IsModifier(l);
}
// The result also holds the conditional jump when the same line has one. An amount beyond 32 bits
// throws ScriptError even when a validator is attached.
std::optional<PageModifier> ParserHelper::GetPageModifier(std::string_view l,
                                                          const ReadContext& context) {
    return ModifierParser::GetPageModifier(l, context);
}
bool ParserHelper::IsPix(std::string_view l) {
    return PixParser::IsPix(l);
}
// None means that the pattern failed; an unknown position word is reported or thrown, not returned
// as none.
std::optional<Pix> ParserHelper::GetPix(std::string_view l, const ReadContext& context) {
    return PixParser::GetPix(l, context);
}
bool ParserHelper::IsCheckpoint(std::string_view l) {
    return CheckpointParser::IsCheckpoint(l);
}
bool ParserHelper::IsInputRequestNumber(std::string_view l) {
    return InputRequestNumberParser::IsInputRequestNumber(l);
}
std::shared_ptr<InputRequestNumber> ParserHelper::GetInputRequestNumber(
    std::string_view l, const ReadContext& context) {
    return InputRequestNumberParser::GetInputRequestNumber(l, context);
}
bool ParserHelper::IsInputRequestText(std::string_view l) {
    return InputRequestTextParser::IsInputRequestText(l);
}
std::shared_ptr<InputRequestText> ParserHelper::GetInputRequestText(std::string_view l,
                                                                    const ReadContext& context) {
    return InputRequestTextParser::GetInputRequestText(l, context);
}
// Ignores letter case, unlike the modifier, picture and character tests.
bool ParserHelper::IsMinigameDice(std::string_view l) {
    return MinigameDiceParser::IsMinigameDice(l);
}
// Null when the line does not match. A dice count, side count, modifier or reference beyond 32
// bits throws ScriptError instead.
std::shared_ptr<MinigameDiceData> ParserHelper::GetMinigameDice(std::string_view l,
                                                                const ReadContext& context) {
    return MinigameDiceParser::GetMinigameDice(l, context);
}
bool ParserHelper::IsBadge(std::string_view l) {
    return BadgeParser::IsBadge(l);
}
std::shared_ptr<Badge> ParserHelper::GetBadge(std::string_view l) {
    return BadgeParser::GetBadge(l);
}
// A different kind from IsEndOfFile, which has no getter: this one carries data for
// GetEndOfTheStory.
bool ParserHelper::IsEndOfTheStory(std::string_view l) {
    return EndOfTheStoryParser::IsEndOfTheStory(l);
}
std::shared_ptr<EndOfTheStory> ParserHelper::GetEndOfTheStory(std::string_view l) {
    return EndOfTheStoryParser::GetEndOfTheStory(l);
}

}  // namespace bivio
