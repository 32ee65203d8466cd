/*
 * Recognises the remove command, case-sensitively, at the line's start; other text may follow.
 */
#include "script/PageCharacterParserRemove.h"

namespace bivio {

const Regex PageCharacterParserRemove::reCharacterSet{R"(^\s*@personaggio\s*rimuovi\s*)"};

}  // namespace bivio
