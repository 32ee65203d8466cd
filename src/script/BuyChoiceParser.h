// The alternate choice ("@scelta-acquisto [testo] #label parola"), any letter case; the
// last word is read and not used.
#pragma once

#include <memory>
#include <string_view>

#include "base/Regex.h"
#include "model/BuyChoice.h"

namespace bivio {

class BuyChoiceParser {
  public:
    static const Regex reBuyChoice;
    static bool IsBuyChoice(std::string_view line) { return reBuyChoice.IsMatch(line); }
    static std::shared_ptr<BuyChoice> GetBuyChoice(std::string_view line);
    static std::shared_ptr<BuyChoice> Read(const RegexMatch& m);
};

}  // namespace bivio
