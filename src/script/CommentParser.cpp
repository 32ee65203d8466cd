/*
 * Defines the comment pattern: a semicolon as the first character after optional blanks.
 */
#include "script/CommentParser.h"

namespace bivio {

const Regex CommentParser::reComment{R"(^\s*;)"};

}  // namespace bivio
