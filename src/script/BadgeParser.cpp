/*
 * Turns a badge line into a Badge: GetBadge matches and hands the groups to Read, which also takes
 * a match made elsewhere.
 */
#include "script/BadgeParser.h"

#include "base/Utf8.h"
#include "script/Numbers.h"

namespace bivio {

// The title is greedy: "[A] 5 [B] 7" gives title "A] 5 [B" and number 7.
const Regex BadgeParser::reBadge{R"(@distintivo\s*(\w+)\s*\[(.*)\]\s*([-+]?\d+)\s*(?:\[(.*)\])?)",
                                 Regex::IgnoreCase};

std::shared_ptr<Badge> BadgeParser::GetBadge(std::string_view line) {
    auto m = reBadge.Match(line);
    return m ? Read(*m) : nullptr;
}

std::shared_ptr<Badge> BadgeParser::Read(const RegexMatch& m) {
    auto id = Utf8::ToLower(m.Group(1));
    return std::make_shared<Badge>(std::string(Utf8::Trim(id)), std::string(Utf8::Trim(m.Group(2))),
                                   ReadInt32(m.Group(3)), m.GroupStr(4));
}

}  // namespace bivio
