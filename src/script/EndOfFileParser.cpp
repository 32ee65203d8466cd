/*
 * Defines the end-of-file pattern, which must fill the line apart from blanks around it.
 */
#include "script/EndOfFileParser.h"

namespace bivio {

const Regex EndOfFileParser::reEnd{R"(^\s*@fineDelFile\s*$)"};

}  // namespace bivio
