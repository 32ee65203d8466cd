// A statistic line "@caratteristica NAME VALUE [rank]": the score-screen flag only for the
// word "rank" written in lower case.
#pragma once

#include <string_view>

#include "base/Regex.h"
#include "model/Character.h"

namespace bivio {

class CharacteristicParser {
  public:
    static constexpr std::string_view RANK = "rank";
    static const Regex& reCharStat();
    static bool IsCharStat(std::string_view line);
    // Appends the statistic; nothing without a character. Throws ScriptError when the
    // value does not fit in 32 bits, or for a statistic beyond MAX_STATS_PER_CHARACTER.
    static void AddCharacterStat(std::string_view line, Character* character);
};

}  // namespace bivio
