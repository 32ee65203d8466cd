// A rank line "@rank [name] value": one row of the rank table. A line without the number
// is no rank line.
#pragma once

#include <string_view>

#include "base/Regex.h"
#include "model/Rank.h"

namespace bivio {

class RankParser {
  public:
    static const Regex& reRank();
    static bool IsRank(std::string_view line);
    // Throws ScriptError when the value does not fit in 32 bits.
    static Rank GetRank(std::string_view line);
};

}  // namespace bivio
