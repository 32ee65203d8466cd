// The label line ("# 12-a"): starts a new paragraph; the rest of the line is ignored.
#pragma once

#include <string>
#include <string_view>

#include "base/Regex.h"

namespace bivio {

class LabelParser {
  public:
    static const Regex reLabel;
    static bool IsLabel(std::string_view line) { return reLabel.IsMatch(line); }
    // "" when the line is no label line.
    static std::string GetParagraphLabel(std::string_view line);
    static std::string Read(const RegexMatch& m) { return m.GroupStr(1); }
};

}  // namespace bivio
