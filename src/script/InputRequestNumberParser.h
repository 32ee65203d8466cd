// The number prompt ("@input-numero [domanda] @risultato UGUALE 3 #7 @default #8"), any
// letter case; every "@risultato" of the line, before or after "@default", routes a number.
#pragma once

#include <memory>
#include <string_view>

#include "base/Regex.h"
#include "model/InputRequestNumber.h"
#include "script/ReadContext.h"

namespace bivio {

class InputRequestNumberParser {
  public:
    static const Regex reInput;
    static const Regex reResult;
    static bool IsInputRequestNumber(std::string_view line) { return reInput.IsMatch(line); }
    static std::shared_ptr<InputRequestNumber> GetInputRequestNumber(
        std::string_view line, const ReadContext& context = {});
    // The routing function of one result (rule word, reference digits, label).
    static NumberRouter CreateRouter(std::string_view rule, std::string_view reference,
                                     std::string label, const ReadContext& context);
    static std::shared_ptr<InputRequestNumber> Read(const RegexMatch& m, std::string_view line,
                                                    const ReadContext& context);
};

}  // namespace bivio
