/*
 * Defines the remove-line pattern; without an end anchor, trailing text still matches.
 */
#include "script/PageCharacterParserRemove.h"

namespace bivio {

const Regex PageCharacterParserRemove::reCharacterRemove{R"(^\s*@personaggio\s*rimuovi\s*)"};

}  // namespace bivio
