/*
 * Reads a modifier line, and the conditional jump that may share it, into a PageModifier. The Get
 * methods match a line and return none when it does not fit, while the Read methods take a match
 * already made and convert its groups. Read looks for the jump itself, so one call covers a line
 * holding both.
 */
#include "script/ModifierParser.h"

#include "base/Debugger.h"
#include "base/Log.h"
#include "script/EnumHelper.h"
#include "script/FactoryManager.h"
#include "script/Numbers.h"

namespace bivio {

const Regex ModifierParser::reModifier{R"(@modificatore\s*(\w+)\s*(\w+)\s*([-+])?(\d+))"};
// The sign belongs to the number's group here, and a label takes a hyphen only between word
// characters: "#fine-1" gives "fine-1", "#fine-" gives "fine".
const Regex ModifierParser::reOnModified{
    R"(@dopoModifica\s*(\w+)\s*(\w+)\s*(\w+)\s*([-+]?\d+)\s*#(\w+(?:-\w+)*))"};

std::optional<PageModifier> ModifierParser::GetPageModifier(std::string_view line,
                                                            const ReadContext& context) {
    auto m = reModifier.Match(line);
    if (!m) return std::nullopt;
    return Read(*m, line, context);
}

std::optional<AfterPageModifier> ModifierParser::GetAfterPageModifier(std::string_view line,
                                                                      const ReadContext& context) {
    auto m = reOnModified.Match(line);
    if (!m) return std::nullopt;
    return ReadAfterPageModifier(*m, context);
}

PageModifier ModifierParser::Read(const RegexMatch& m, std::string_view line,
                                  const ReadContext& context) {
    // An unsigned 5 gives shouldSet true; -2 gives false and keeps its sign in the value. The sign
    // is joined before the conversion, so -2147483648 fits in 32 bits although its digits alone
    // would not.
    bool shouldSet = !m.HasGroup(3);
    std::string value = shouldSet ? m.GroupStr(4) : m.GroupStr(3) + m.GroupStr(4);
    if (Debugger::On(&Debugger::CHAPTER_LOG))
        Log::Info("PageModifier {} {} {} {}", m.Group(1), m.Group(2), m.Group(3), m.Group(4));
    auto entityType = EnumHelper::FromString<EntityType>(m.Group(1), context.Messages());
    PageModifier modifier(entityType, m.GroupStr(2), shouldSet, ReadInt32(value));
    // The line matched the modifier pattern, so it is valid UTF-8.
    RegexMatch jump;
    if (reOnModified.MatchInto(jump, line, 0, true))
        modifier.AfterPageModifier = ReadAfterPageModifier(jump, context);
    return modifier;
}

AfterPageModifier ModifierParser::ReadAfterPageModifier(const RegexMatch& m,
                                                        const ReadContext& context) {
    if (Debugger::On(&Debugger::CHAPTER_LOG))
        Log::Info("AfterPageModifier {} {} {} {} #{}", m.Group(1), m.Group(2), m.Group(3),
                  m.Group(4), m.Group(5));
    return FactoryManager::CreateAfterPageModifier(m.Group(1), m.Group(2), m.Group(3), m.Group(4),
                                                   m.Group(5), context);
}

}  // namespace bivio
