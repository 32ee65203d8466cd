/*
 * Builds a text prompt from one line: reInput gives the question and the default label, then each
 * match of reResult adds a router and its label. Without a match of reInput the result is a null
 * pointer and the results are not looked at.
 */
#include "script/InputRequestTextParser.h"

#include "script/EnumHelper.h"

namespace bivio {

const Regex InputRequestTextParser::reInput{
    R"(@input-testo\s*\[(.*?)\].*?\s*@default\s*#(\w+(?:-\w+)*))", Regex::IgnoreCase};
// The reference is a single word: "@risultato UGUALE due parole #7" does not match and adds no
// router.
const Regex InputRequestTextParser::reResult{R"(@risultato\s*(\w+)\s*(\w+)\s*#(\w+(?:-\w+)*))",
                                             Regex::IgnoreCase};

std::shared_ptr<InputRequestText> InputRequestTextParser::GetInputRequestText(
    std::string_view line, const ReadContext& context) {
    auto m = reInput.Match(line);
    return m ? Read(*m, line, context) : nullptr;
}

TextRouter InputRequestTextParser::CreateRouter(std::string_view rule, std::string reference,
                                                std::string label, std::string_view line,
                                                const ReadContext& context) {
    const auto& validator = context.validator;
    auto r = EnumHelper::FromString<Rule>(rule, validator.get());
    // Line text and number are taken now, because the validator's current line moves on with the
    // reading while the router may report later. Without a validator the number is 0.
    return TextRouter(r, std::move(reference), std::move(label), validator, std::string(line),
                      validator ? validator->CurrentLine() : 0);
}

std::shared_ptr<InputRequestText> InputRequestTextParser::Read(const RegexMatch& m,
                                                               std::string_view line,
                                                               const ReadContext& context) {
    auto prompt = std::make_shared<InputRequestText>(m.GroupStr(1), m.GroupStr(2));
    for (const auto& r : reResult.Matches(line, true)) {
        prompt->AddRouter(CreateRouter(r.Group(1), r.GroupStr(2), r.GroupStr(3), line, context));
        prompt->AddLabel(r.GroupStr(3));
    }
    return prompt;
}

}  // namespace bivio
