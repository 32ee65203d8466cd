/*
 * Recognises a character start line and builds its Character, both through one caseless pattern.
 */
#include "script/StartParser.h"

#include "base/Utf8.h"

namespace bivio {

const Regex& StartParser::reCharStart() {
    // Built on the first call, so static initialisation order does not matter.
    static const Regex re(R"(^\s*@personaggio\s*inizio\s*(\w+)\s*$)", Regex::IgnoreCase);
    return re;
}

bool StartParser::IsCharStart(std::string_view line) {
    return reCharStart().IsMatch(line);
}

std::shared_ptr<Character> StartParser::CreateCharacter(std::string_view line) {
    auto m = reCharStart().Match(line);
    // Never null: a line that fails the pattern gives a Character with an empty id.
    return std::make_shared<Character>(m ? Utf8::ToLower(m->Group(1)) : std::string());
}

}  // namespace bivio
