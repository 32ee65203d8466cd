#include "script/TimedChoiceParser.h"

#include "script/ChoiceParser.h"
#include "script/StringHelper.h"

namespace bivio {

const Regex TimedChoiceParser::reTimedChoice{
    R"(^\s*@scelta-timer\s*\[(.*)\]\s*#(\w+(?:-\w+)*)\s*(\d*\.?\d*))"};
const Regex TimedChoiceParser::reOnChoice{R"(@dopoScelta\s*(\w+)\s*(\w+)\s*([-+])?(\d+))"};
const Regex TimedChoiceParser::reReq{R"(@req\s*(\w+)\s*(\w+)\s*(\w+)\s*(\d+))"};

std::shared_ptr<TimedChoice> TimedChoiceParser::GetTimedChoice(std::string_view line) {
    auto m = reTimedChoice.Match(line);
    return m ? Read(*m, line) : nullptr;
}

std::optional<AfterChoice> TimedChoiceParser::GetAfterChoice(std::string_view line) {
    auto m = reOnChoice.Match(line);
    if (!m) return std::nullopt;
    return ChoiceParser::ReadAfterChoice(*m);
}

std::optional<Requirement> TimedChoiceParser::GetRequirement(std::string_view line) {
    auto m = reReq.Match(line);
    if (!m) return std::nullopt;
    return ChoiceParser::ReadRequirement(*m);
}

std::shared_ptr<TimedChoice> TimedChoiceParser::Read(const RegexMatch& m, std::string_view line) {
    auto choice = std::make_shared<TimedChoice>(m.GroupStr(1), m.GroupStr(2),
                                                StringHelper::ToSingle(m.Group(3)));
    ChoiceParser::ReadExtras(*choice, line, reOnChoice, reReq);
    return choice;
}

}  // namespace bivio
