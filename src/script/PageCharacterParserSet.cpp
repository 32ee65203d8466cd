/*
 * Extracts the id from a character-set line: GetCharacterId matches, then Read lowers group 1.
 */
#include "script/PageCharacterParserSet.h"

#include "base/Utf8.h"

namespace bivio {

// The last \s* may match nothing: "@personaggio impostaAnna" gives "anna".
const Regex PageCharacterParserSet::reCharacterSet{R"(^\s*@personaggio\s*imposta\s*(\w+))"};

std::string PageCharacterParserSet::GetCharacterId(std::string_view line) {
    auto m = reCharacterSet.Match(line);
    return m ? Read(*m) : std::string();
}

std::string PageCharacterParserSet::Read(const RegexMatch& m) {
    return Utf8::ToLower(m.Group(1));
}

}  // namespace bivio
