// The picture line ("@pix up mappa"): position word and picture name, both in lower case.
#pragma once

#include <optional>
#include <string_view>

#include "base/Regex.h"
#include "model/Pix.h"
#include "script/ReadContext.h"

namespace bivio {

class PixParser {
  public:
    static const Regex rePix;
    static bool IsPix(std::string_view line) { return rePix.IsMatch(line); }
    // None when the line is no picture line. An unknown position reports to the reading's
    // validator (UP) or throws ScriptError without one.
    static std::optional<Pix> GetPix(std::string_view line, const ReadContext& context = {});
    static Pix Read(const RegexMatch& m, const ReadContext& context);
};

}  // namespace bivio
