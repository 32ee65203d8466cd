/*
 * Reads timed choices by matching the text, label and seconds here and leaving the rest to
 * ChoiceParser. GetTimedChoice matches the line and passes the groups to Read, which builds the
 * choice and then has ChoiceParser add the extras.
 */
#include "script/TimedChoiceParser.h"

#include "script/ChoiceParser.h"
#include "script/StringHelper.h"

namespace bivio {

// The seconds may match as empty, so a line without them still counts as a timed choice and fails
// later in ToSingle. The label takes digits greedily: "#via10" is label "via10" with no seconds,
// "#via 10" is "via" with 10.
const Regex TimedChoiceParser::reTimedChoice{
    R"(^\s*@scelta-timer\s*\[(.*)\]\s*#(\w+(?:-\w+)*)\s*(\d*\.?\d*))"};

bool TimedChoiceParser::IsOnChoice(std::string_view line) {
    return ChoiceParser::IsOnChoice(line);
}

bool TimedChoiceParser::IsReq(std::string_view line) {
    return ChoiceParser::IsReq(line);
}

std::shared_ptr<TimedChoice> TimedChoiceParser::GetTimedChoice(std::string_view line,
                                                               const ReadContext& context) {
    auto m = reTimedChoice.Match(line);
    return m ? Read(*m, line, context) : nullptr;
}

std::optional<AfterChoice> TimedChoiceParser::GetAfterChoice(std::string_view line,
                                                             const ReadContext& context) {
    return ChoiceParser::GetAfterChoice(line, context);
}

std::optional<Requirement> TimedChoiceParser::GetRequirement(std::string_view line,
                                                             const ReadContext& context) {
    return ChoiceParser::GetRequirement(line, context);
}

// The match must come from reTimedChoice, whose three groups are used by position. Bad seconds
// throw before the extras are read.
std::shared_ptr<TimedChoice> TimedChoiceParser::Read(const RegexMatch& m, std::string_view line,
                                                     const ReadContext& context) {
    auto choice = std::make_shared<TimedChoice>(m.GroupStr(1), m.GroupStr(2),
                                                StringHelper::ToSingle(m.Group(3)));
    ChoiceParser::ReadExtras(*choice, line, context);
    return choice;
}

}  // namespace bivio
