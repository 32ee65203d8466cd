/*
 * Matches an ending line and builds the ending from its text, outcome word, optional rank flag and
 * optional number.
 */
#include "script/EndOfTheStoryParser.h"

#include "base/Utf8.h"
#include "script/Numbers.h"

namespace bivio {

const Regex EndOfTheStoryParser::reEndOfTheStory{
    R"(@endOfTheStory\s*\[(.*)\]\s*(positivo|negativo)\s*(rank)?\s*([+-]?\d+)?)",
    Regex::IgnoreCase};

std::shared_ptr<EndOfTheStory> EndOfTheStoryParser::GetEndOfTheStory(std::string_view line) {
    auto m = reEndOfTheStory.Match(line);
    return m ? Read(*m) : nullptr;
}

std::shared_ptr<EndOfTheStory> EndOfTheStoryParser::Read(const RegexMatch& m) {
    auto ending = std::make_shared<EndOfTheStory>(m.GroupStr(1));
    // The pattern ignores case, so "POSITIVO" must be lowered before comparing.
    ending->Success = Utf8::ToLower(m.Group(2)) == "positivo";
    ending->HasRank = m.HasGroup(3);
    // "positivo" alone gives 0, "positivo rank 100" gives 100.
    ending->Final = m.HasGroup(4) ? ReadInt32(m.Group(4)) : 0;
    return ending;
}

}  // namespace bivio
