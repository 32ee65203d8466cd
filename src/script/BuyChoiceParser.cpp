#include "script/BuyChoiceParser.h"

namespace bivio {

// The label is atomic: without the final word, the pattern must not take the label's last
// characters for that word ("#12" read as the label "1"); such a line is no alternate choice.
const Regex BuyChoiceParser::reBuyChoice{
    R"(@scelta-acquisto\s*\[(.*)\]\s*#((?>\w+(?:-\w+)*))\s*(\w+))", Regex::IgnoreCase};

std::shared_ptr<BuyChoice> BuyChoiceParser::GetBuyChoice(std::string_view line) {
    auto m = reBuyChoice.Match(line);
    return m ? Read(*m) : nullptr;
}

std::shared_ptr<BuyChoice> BuyChoiceParser::Read(const RegexMatch& m) {
    return std::make_shared<BuyChoice>(m.GroupStr(1), m.GroupStr(2));
}

}  // namespace bivio
