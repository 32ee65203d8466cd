/*
 * Builds a number prompt from one line in two passes. reInput must match first and gives the
 * question and the default label; reResult then collects the results, each adding a router and its
 * label to the prompt. A line without a bracketed question or a default after it gives a null
 * pointer, whatever results it holds.
 */
#include "script/InputRequestNumberParser.h"

#include "script/EnumHelper.h"
#include "script/Numbers.h"

namespace bivio {

const Regex InputRequestNumberParser::reInput{
    R"(@input-numero\s*\[(.*?)\].*?\s*@default\s*#(\w+(?:-\w+)*))", Regex::IgnoreCase};
// The reference is digits only: "@risultato UGUALE -3 #7" does not match and adds no router.
const Regex InputRequestNumberParser::reResult{R"(@risultato\s*(\w+)\s*(\d+)\s*#(\w+(?:-\w+)*))",
                                               Regex::IgnoreCase};

std::shared_ptr<InputRequestNumber> InputRequestNumberParser::GetInputRequestNumber(
    std::string_view line, const ReadContext& context) {
    auto m = reInput.Match(line);
    return m ? Read(*m, line, context) : nullptr;
}

NumberRouter InputRequestNumberParser::CreateRouter(std::string_view rule,
                                                    std::string_view reference, std::string label,
                                                    const ReadContext& context) {
    auto r = EnumHelper::FromString<Rule>(rule, context.Messages());
    return NumberRouter(r, ReadInt32(reference), std::move(label));
}

std::shared_ptr<InputRequestNumber> InputRequestNumberParser::Read(const RegexMatch& m,
                                                                   std::string_view line,
                                                                   const ReadContext& context) {
    auto prompt = std::make_shared<InputRequestNumber>(m.GroupStr(1), m.GroupStr(2));
    // Searches the whole line rather than reInput's match, which ends at the default label and
    // would miss results written after it.
    for (const auto& r : reResult.Matches(line, true)) {
        prompt->AddRouter(CreateRouter(r.Group(1), r.Group(2), r.GroupStr(3), context));
        prompt->AddLabel(r.GroupStr(3));
    }
    return prompt;
}

}  // namespace bivio
