/*
 * Turns a dice test line into a shared MinigameDiceData. GetMinigameDice matches the line and
 * passes the match to Read, which converts words through EnumHelper and numbers through ReadInt32;
 * a number that does not fit throws ScriptError out of both.
 */
#include "script/MinigameDiceParser.h"

#include "script/EnumHelper.h"
#include "script/Numbers.h"

namespace bivio {

// In "forza 2d6+1 MAGGIORE 7 success #4", group 4 is "2", 5 is "6", 6 is "+1", 8 is "7" and 9 is
// "4", without the "#". QuickMatcher spells out the same pattern as steps, so change both
// together.
const Regex MinigameDiceParser::reDice{
    R"(@prova-dadi\s*\[(.*)\]\s*(\w+)\s*(\w+)\s*(\d+)d(\d+)([\+\-]\d+)?\s*(\w+)\s*(\d+)\s*success\s*#(\w+(?:-\w+)*)\s*fail\s*#(\w+(?:-\w+)*))",
    Regex::IgnoreCase};

std::shared_ptr<MinigameDiceData> MinigameDiceParser::GetMinigameDice(std::string_view line,
                                                                      const ReadContext& context) {
    auto m = reDice.Match(line);
    return m ? Read(*m, context) : nullptr;
}

std::shared_ptr<MinigameDiceData> MinigameDiceParser::Read(const RegexMatch& m,
                                                           const ReadContext& context) {
    auto* validator = context.Messages();
    // In group order, so messages come in the order the words stand in the line.
    auto entityType = EnumHelper::FromString<EntityType>(m.Group(2), validator);
    auto numDice = ReadInt32(m.Group(4));
    auto sideDice = ReadInt32(m.Group(5));
    // The modifier is optional: "2d6" gives 0 and "2d6-1" gives -1. ReadInt32 throws on empty
    // text, so an absent group must not reach it.
    auto modDice = m.HasGroup(6) ? ReadInt32(m.Group(6)) : 0;
    auto rule = EnumHelper::FromString<Rule>(m.Group(7), validator);
    auto reference = ReadInt32(m.Group(8));
    return std::make_shared<MinigameDiceData>(m.GroupStr(1), entityType, m.GroupStr(3), numDice,
                                              sideDice, modDice, rule, reference, m.GroupStr(9),
                                              m.GroupStr(10));
}

}  // namespace bivio
