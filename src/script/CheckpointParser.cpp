/*
 * Defines the checkpoint pattern: blanks may precede the keyword and other text may follow it.
 */
#include "script/CheckpointParser.h"

namespace bivio {

const Regex CheckpointParser::reCheckpoint{R"(^\s*@salvataggio)"};

}  // namespace bivio
