// The text prompt ("@input-testo [domanda] @risultato UGUALE parola #7 @default #8"), any
// letter case; every "@risultato" of the line routes an answer equal to its word.
#pragma once

#include <memory>
#include <string_view>

#include "base/Regex.h"
#include "model/InputRequestText.h"
#include "script/ReadContext.h"

namespace bivio {

class InputRequestTextParser {
  public:
    static const Regex reInput;
    static const Regex reResult;
    static bool IsInputRequestText(std::string_view line) { return reInput.IsMatch(line); }
    static std::shared_ptr<InputRequestText> GetInputRequestText(std::string_view line,
                                                                 const ReadContext& context = {});
    // The routing function of one result; it carries the reading's validator and the line,
    // to report a rule other than UGUALE when it is asked.
    static TextRouter CreateRouter(std::string_view rule, std::string reference, std::string label,
                                   std::string_view line, const ReadContext& context);
    static std::shared_ptr<InputRequestText> Read(const RegexMatch& m, std::string_view line,
                                                  const ReadContext& context);
};

}  // namespace bivio
