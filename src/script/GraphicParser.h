// The illustrator line "@illustratore [name]".
#pragma once

#include <string>
#include <string_view>

#include "base/Regex.h"

namespace bivio {

class GraphicParser {
  public:
    static const Regex& reGraphic();
    static bool IsGraphic(std::string_view line);
    // The bracketed text exactly as written; "" when the line is no such line.
    static std::string GetGraphic(std::string_view line);
};

}  // namespace bivio
