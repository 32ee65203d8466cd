/*
 * Reads a choice line in two stages: the choice pattern gives the text and the target label, then
 * two separate searches of the same line look for the after-choice effect and the requirement. The
 * Get methods match a line themselves, while the Read methods take a match already made, so a
 * caller that has classified the line need not match it again.
 */
#include "script/ChoiceParser.h"

#include "base/Debugger.h"
#include "base/Log.h"
#include "script/FactoryManager.h"

namespace bivio {

// The bracket group is greedy and the label allows single inner hyphens: "@scelta [Apri [piano]]
// #porta-nord" gives "Apri [piano]" and "porta-nord".
const Regex ChoiceParser::reChoice{R"(^\s*@scelta\s*\[(.*)\]\s*#(\w+(?:-\w+)*))"};
// Not tied to the line start, as is the requirement pattern, so the two extras may follow the
// label in either order.
const Regex ChoiceParser::reOnChoice{R"(@dopoScelta\s*(\w+)\s*(\w+)\s*([-+])?(\d+))"};
const Regex ChoiceParser::reReq{R"(@req\s*(\w+)\s*(\w+)\s*(\w+)\s*(\d+))"};

std::shared_ptr<Choice> ChoiceParser::GetChoice(std::string_view line, const ReadContext& context) {
    auto m = reChoice.Match(line);
    return m ? Read(*m, line, context) : nullptr;
}

std::optional<AfterChoice> ChoiceParser::GetAfterChoice(std::string_view line,
                                                        const ReadContext& context) {
    auto m = reOnChoice.Match(line);
    if (!m) return std::nullopt;
    return ReadAfterChoice(*m, context);
}

std::optional<Requirement> ChoiceParser::GetRequirement(std::string_view line,
                                                        const ReadContext& context) {
    auto m = reReq.Match(line);
    if (!m) return std::nullopt;
    return ReadRequirement(*m, context);
}

std::shared_ptr<Choice> ChoiceParser::Read(const RegexMatch& m, std::string_view line,
                                           const ReadContext& context) {
    auto choice = std::make_shared<Choice>(m.GroupStr(1), m.GroupStr(2));
    ReadExtras(*choice, line, context);
    return choice;
}

void ChoiceParser::ReadExtras(Choice& choice, std::string_view line, const ReadContext& context) {
    RegexMatch m;
    // Both searches share one match object, so the effect must be read out before the second
    // search reuses it.
    if (reOnChoice.MatchInto(m, line, 0, true)) choice.AfterChoice = ReadAfterChoice(m, context);
    if (reReq.MatchInto(m, line, 0, true)) choice.Requirement = ReadRequirement(m, context);
}

AfterChoice ChoiceParser::ReadAfterChoice(const RegexMatch& m, const ReadContext& context) {
    // The sign separates a change from a plain value: "3" gives shouldSet true and value "3",
    // while "-3" gives false and "-3", sign kept.
    bool shouldSet = !m.HasGroup(3);
    std::string value = shouldSet ? m.GroupStr(4) : m.GroupStr(3) + m.GroupStr(4);
    if (Debugger::On(&Debugger::CHAPTER_LOG))
        Log::Info("AFTER CHOICE {} . {} . {} . {}", m.Group(1), m.Group(2),
                  shouldSet ? "True" : "False", value);
    return FactoryManager::CreateAfterChoice(m.Group(1), m.Group(2), shouldSet, value, context);
}

Requirement ChoiceParser::ReadRequirement(const RegexMatch& m, const ReadContext& context) {
    if (Debugger::On(&Debugger::CHAPTER_LOG))
        Log::Info("REQUIREMENT {} - {} - {} - {}", m.Group(1), m.Group(2), m.Group(3), m.Group(4));
    return FactoryManager::CreateRequirement(m.Group(1), m.Group(2), m.Group(3), m.Group(4),
                                             context);
}

}  // namespace bivio
