// Hand-written matchers that agree with the patterns of the lines a chapter is mostly made of
// (labels, choices of every kind, pictures, modifiers, badges, endings and the extras of
// choices and modifiers), so the reader needs the regex engine only for the other lines. Where one
// answers, the answer and every group are the pattern's; where a character's Unicode class
// would decide (a non-ASCII letter, digit or space), or the search would take more than a few
// thousand steps, it is unsure and the pattern decides.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/Regex.h"

namespace bivio {

class QuickMatcher {
  public:
    // One per pattern it agrees with.
    enum class Pattern : std::uint8_t {
        Comment,           // CommentParser::reComment
        Label,             // LabelParser::reLabel
        InventoryCommand,  // InventoryCommandParser::reInventoryCommand
        CharacterSet,      // PageCharacterParserSet::reCharacterSet
        CharacterRemove,   // PageCharacterParserRemove::reCharacterRemove
        CharacterShow,     // PageCharacterParserShow::reCharacterShow
        CharacterHide,     // PageCharacterParserHide::reCharacterHide
        Choice,            // ChoiceParser::reChoice
        TimedChoice,       // TimedChoiceParser::reTimedChoice
        Modifier,          // ModifierParser::reModifier
        Pix,               // PixParser::rePix
        Checkpoint,        // CheckpointParser::reCheckpoint
        OnModified,        // ModifierParser::reOnModified
        OnChoice,          // ChoiceParser::reOnChoice
        Requirement,       // ChoiceParser::reReq
        // The caseless ones.
        BuyChoice,      // BuyChoiceParser::reBuyChoice
        InputNumber,    // InputRequestNumberParser::reInput
        InputText,      // InputRequestTextParser::reInput
        MinigameDice,   // MinigameDiceParser::reDice
        Badge,          // BadgeParser::reBadge
        EndOfTheStory,  // EndOfTheStoryParser::reEndOfTheStory
    };
    enum class Answer : std::uint8_t { No, Yes, Unsure };

    // The pattern's answer on `line`, which must be valid UTF-8; on Yes `m` holds the groups
    // the pattern gives, otherwise it is unspecified.
    static Answer Match(Pattern pattern, std::string_view line, RegexMatch& m);

    // Whether `re`, which is `pattern`, matches the valid UTF-8 `line`: answered here where
    // sure, by `re` otherwise. Throws RegexLimitError as `re` does.
    static bool MatchInto(Pattern pattern, const Regex& re, RegexMatch& m, std::string_view line);
};

}  // namespace bivio
