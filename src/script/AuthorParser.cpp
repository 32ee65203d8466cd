/*
 * Recognises an author line and extracts its name, both through one pattern.
 */
#include "script/AuthorParser.h"

namespace bivio {

const Regex& AuthorParser::reAuthor() {
    static const Regex re(R"(@autore\s*\[(.*)\])", Regex::IgnoreCase);
    return re;
}

bool AuthorParser::IsAuthor(std::string_view line) {
    return reAuthor().IsMatch(line);
}

// The group is greedy: "@autore [A] [B]" gives "A] [B".
std::string AuthorParser::GetAuthor(std::string_view line) {
    auto m = reAuthor().Match(line);
    return m ? m->GroupStr(1) : std::string();
}

}  // namespace bivio
