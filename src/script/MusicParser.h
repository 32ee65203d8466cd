// The composer line "@musica [name]" (its pattern field carries the illustrator's name).
#pragma once

#include <string>
#include <string_view>

#include "base/Regex.h"

namespace bivio {

class MusicParser {
  public:
    static const Regex& reGraphic();
    static bool IsMusic(std::string_view line);
    // The bracketed text exactly as written; "" when the line is no such line.
    static std::string GetMusic(std::string_view line);
};

}  // namespace bivio
