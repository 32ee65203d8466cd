// The dice test ("@prova-dadi [testo] PERSONAGGIO forza 2d6+1 MAGGIORE 7 success #4 fail
// #5"), any letter case.
#pragma once

#include <memory>
#include <string_view>

#include "base/Regex.h"
#include "model/MinigameDiceData.h"
#include "script/ReadContext.h"

namespace bivio {

class MinigameDiceParser {
  public:
    static const Regex reDice;
    static bool IsMinigameDice(std::string_view line) { return reDice.IsMatch(line); }
    static std::shared_ptr<MinigameDiceData> GetMinigameDice(std::string_view line,
                                                             const ReadContext& context = {});
    static std::shared_ptr<MinigameDiceData> Read(const RegexMatch& m, const ReadContext& context);
};

}  // namespace bivio
