// The chapter reader's facade: one test per line kind and one reader per kind that carries
// data, each forwarding to the kind's reader class. Lines need not be valid UTF-8 (an
// invalid line matches no kind). Readers that report unknown words take the reading's
// context; without one such a word throws ScriptError.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/Badge.h"
#include "model/BuyChoice.h"
#include "model/Choice.h"
#include "model/EndOfTheStory.h"
#include "model/Enums.h"
#include "model/InputRequestNumber.h"
#include "model/InputRequestText.h"
#include "model/MinigameDiceData.h"
#include "model/PageModifier.h"
#include "model/Pix.h"
#include "model/TimedChoice.h"
#include "script/ReadContext.h"

namespace bivio {

// Lets a chapter reader classify a line and then take its data without knowing the line classes.
// Tests and getters are paired by kind: choose with the Is call, then read with the Get call. For
// a line that does not match, GetCharacterId gives an empty string, GetPageModifier and GetPix
// give none, and GetMinigameDice gives null. When the context argument is left out, the reader
// receives a temporary that lives only for the call, so it must not keep a reference to it.
class ParserHelper {
  public:
    static bool IsComment(std::string_view line);
    static bool IsEndOfFile(std::string_view line);
    static bool IsLabel(std::string_view line);
    static std::string GetParagraphLabel(std::string_view line);
    static bool IsInventoryCommand(std::string_view line);
    static std::optional<InventoryCommand> GetInventoryCommand(std::string_view line,
                                                               const ReadContext& context = {});
    static bool IsCharacterSet(std::string_view line);
    // Compare the result with lower-case ids only.
    static std::string GetCharacterId(std::string_view line);
    // For remove, show and hide the test says everything: there is no data to fetch, hence no
    // getter.
    static bool IsCharacterRemove(std::string_view line);
    static bool IsCharacterShow(std::string_view line);
    static bool IsCharacterHide(std::string_view line);
    static bool IsChoice(std::string_view line);
    static std::shared_ptr<Choice> GetChoice(std::string_view line,
                                             const ReadContext& context = {});
    static bool IsTimedChoice(std::string_view line);
    static std::shared_ptr<TimedChoice> GetTimedChoice(std::string_view line,
                                                       const ReadContext& context = {});
    static bool IsBuyChoice(std::string_view line);
    static std::shared_ptr<BuyChoice> GetBuyChoice(std::string_view line);
    // True also when the modifier stands after other text on the line; picture and character
    // commands must come first, with only spaces before them.
    static bool IsModifier(std::string_view line);
    // A signed amount and a plain one differ: "-2" leaves shouldSet false, "2" makes it true.
    static std::optional<PageModifier> GetPageModifier(std::string_view line,
                                                       const ReadContext& context = {});
    static bool IsPix(std::string_view line);
    static std::optional<Pix> GetPix(std::string_view line, const ReadContext& context = {});
    // A marker line, with a test and no getter.
    static bool IsCheckpoint(std::string_view line);
    static bool IsInputRequestNumber(std::string_view line);
    static std::shared_ptr<InputRequestNumber> GetInputRequestNumber(
        std::string_view line, const ReadContext& context = {});
    static bool IsInputRequestText(std::string_view line);
    static std::shared_ptr<InputRequestText> GetInputRequestText(std::string_view line,
                                                                 const ReadContext& context = {});
    static bool IsMinigameDice(std::string_view line);
    // Numbers need the digits 0 to 9: digits of other scripts can pass the test but throw
    // ScriptError here.
    static std::shared_ptr<MinigameDiceData> GetMinigameDice(std::string_view line,
                                                             const ReadContext& context = {});
    static bool IsBadge(std::string_view line);
    static std::shared_ptr<Badge> GetBadge(std::string_view line);
    static bool IsEndOfTheStory(std::string_view line);
    static std::shared_ptr<EndOfTheStory> GetEndOfTheStory(std::string_view line);
};

}  // namespace bivio
