/*
 * Recognises the hide command, case-sensitively, at the line's start; other text may follow.
 */
#include "script/PageCharacterParserHide.h"

namespace bivio {

const Regex PageCharacterParserHide::reCharacterHide{R"(^\s*@personaggio\s*nascondi\s*)"};

}  // namespace bivio
