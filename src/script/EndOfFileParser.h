// The end-of-file line ("@fineDelFile"): reading stops after it.
#pragma once

#include <string_view>

#include "base/Regex.h"

namespace bivio {

class EndOfFileParser {
  public:
    static const Regex reEnd;
    static bool IsEndOfFile(std::string_view line) { return reEnd.IsMatch(line); }
};

}  // namespace bivio
