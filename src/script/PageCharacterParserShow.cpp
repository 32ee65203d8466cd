/*
 * Recognises the show command, case-sensitively, at the line's start; other text may follow.
 */
#include "script/PageCharacterParserShow.h"

namespace bivio {

const Regex PageCharacterParserShow::reCharacterShow{R"(^\s*@personaggio\s*mostra\s*)"};

}  // namespace bivio
