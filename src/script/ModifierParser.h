// The modifier line ("@modificatore PERSONAGGIO vita -2"), with an optional conditional
// jump ("@dopoModifica PERSONAGGIO vita MINORE 1 #morte") on the same line.
#pragma once

#include <optional>
#include <string_view>

#include "base/Regex.h"
#include "model/PageModifier.h"
#include "script/ReadContext.h"

namespace bivio {

class ModifierParser {
  public:
    static const Regex reModifier;
    static const Regex reOnModified;
    static bool IsModifier(std::string_view line) { return reModifier.IsMatch(line); }
    static bool IsOnModified(std::string_view line) { return reOnModified.IsMatch(line); }
    // None when the line holds no modifier.
    static std::optional<PageModifier> GetPageModifier(std::string_view line,
                                                       const ReadContext& context = {});
    static std::optional<AfterPageModifier> GetAfterPageModifier(std::string_view line,
                                                                 const ReadContext& context = {});

    static PageModifier Read(const RegexMatch& m, std::string_view line,
                             const ReadContext& context);
    static AfterPageModifier ReadAfterPageModifier(const RegexMatch& m, const ReadContext& context);
};

}  // namespace bivio
