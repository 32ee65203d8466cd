// The author line "@autore [name]".
#pragma once

#include <string>
#include <string_view>

#include "base/Regex.h"

namespace bivio {

class AuthorParser {
  public:
    static const Regex& reAuthor();
    static bool IsAuthor(std::string_view line);
    // The bracketed text exactly as written; "" when the line is no such line.
    static std::string GetAuthor(std::string_view line);
};

}  // namespace bivio
