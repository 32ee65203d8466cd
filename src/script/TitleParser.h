// The title line "@titolo [text]": the text runs from the first "[" to the last "]", inner
// brackets and spaces kept.
#pragma once

#include <string>
#include <string_view>

#include "base/Regex.h"

namespace bivio {

class TitleParser {
  public:
    static const Regex& reTitle();
    static bool IsTitle(std::string_view line);
    // The bracketed text exactly as written; "" when the line is no such line.
    static std::string GetTitle(std::string_view line);
};

}  // namespace bivio
