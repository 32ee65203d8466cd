// The history keyword: "@history" anywhere on a line, in any case, lets the reader step
// back through the paragraphs already read.
#pragma once

#include <string_view>

#include "base/Regex.h"

namespace bivio {

class HistoryParser {
  public:
    static const Regex& reHistory();
    static bool IsHistory(std::string_view line);
};

}  // namespace bivio
