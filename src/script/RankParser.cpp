/*
 * Tests and reads rank rows through one shared caseless pattern, which may match anywhere in the
 * line.
 */
#include "script/RankParser.h"

#include "script/Numbers.h"

namespace bivio {

// The name runs greedily to the last usable bracket: "@rank [a] [b] 5" names "a] [b".
const Regex& RankParser::reRank() {
    static const Regex re(R"(@rank\s*\[(.*)\]\s*([+-]?\d+))", Regex::IgnoreCase);
    return re;
}

bool RankParser::IsRank(std::string_view line) {
    return reRank().IsMatch(line);
}

// A line that does not match gives an empty name with value 0.
Rank RankParser::GetRank(std::string_view line) {
    auto m = reRank().Match(line);
    if (!m) return Rank("", 0);
    return Rank(m->GroupStr(1), ReadInt32(m->Group(2)));
}

}  // namespace bivio
