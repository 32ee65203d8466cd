// A comment line ("; …"): skipped whole, whatever follows the semicolon.
#pragma once

#include <string_view>

#include "base/Regex.h"

namespace bivio {

class CommentParser {
  public:
    static const Regex reComment;
    static bool IsComment(std::string_view line) { return reComment.IsMatch(line); }
};

}  // namespace bivio
