// The checkpoint line ("@salvataggio"): entering the paragraph saves a checkpoint.
#pragma once

#include <string_view>

#include "base/Regex.h"

namespace bivio {

class CheckpointParser {
  public:
    static const Regex reCheckpoint;
    static bool IsCheckpoint(std::string_view line) { return reCheckpoint.IsMatch(line); }
};

}  // namespace bivio
