// The paragraph badge ("@distintivo id [titolo] 10 [descrizione]"), any letter case.
#pragma once

#include <memory>
#include <string_view>

#include "base/Regex.h"
#include "model/Badge.h"

namespace bivio {

class BadgeParser {
  public:
    static const Regex reBadge;
    static bool IsBadge(std::string_view line) { return reBadge.IsMatch(line); }
    // None when the line holds no badge.
    static std::shared_ptr<Badge> GetBadge(std::string_view line);
    static std::shared_ptr<Badge> Read(const RegexMatch& m);
};

}  // namespace bivio
