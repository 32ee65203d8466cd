/*
 * Recognises a title line and cuts out its bracketed text, both through one shared pattern.
 */
#include "script/TitleParser.h"

namespace bivio {

const Regex& TitleParser::reTitle() {
    // Built on the first call and kept; the greedy group turns "@titolo [A [b] c]" into "A [b] c".
    static const Regex re(R"(@titolo\s*\[(.*)\])", Regex::IgnoreCase);
    return re;
}

bool TitleParser::IsTitle(std::string_view line) {
    return reTitle().IsMatch(line);
}

std::string TitleParser::GetTitle(std::string_view line) {
    auto m = reTitle().Match(line);
    return m ? m->GroupStr(1) : std::string();
}

}  // namespace bivio
