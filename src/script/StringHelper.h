// Text helpers of the chapter reader: a byte stream over a text, and the decimal numbers of
// timed choices. (Lines: LineReader; whole numbers: Numbers.h.)
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace bivio {

class StringHelper {
  public:
    // A readable stream of the text's UTF-8 bytes; an absent text gives an empty stream.
    static std::istringstream GenerateStreamFromString(std::optional<std::string_view> value);

    // A decimal number of the forms "12", "1.5", ".5" or "5." with "." as the point; throws
    // ScriptError when empty, a lone point or out of range.
    static float ToSingle(std::string_view text);
};

}  // namespace bivio
