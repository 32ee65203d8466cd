/*
 * Recognises a character's end line; the id must be present, but only the test result is returned.
 */
#include "script/EndParser.h"

namespace bivio {

const Regex& EndParser::reCharEnd() {
    static const Regex re(R"(^\s*@personaggio\s*fine\s*(\w+)\s*$)", Regex::IgnoreCase);
    return re;
}

bool EndParser::IsCharEnd(std::string_view line) {
    return reCharEnd().IsMatch(line);
}

}  // namespace bivio
