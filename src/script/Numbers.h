// Number conversions of the script readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bivio {

// Decimal digits with an optional leading sign ("+" allowed), as a signed 32-bit value;
// none when the text is not such a number or lies beyond the 32-bit range.
std::optional<std::int32_t> ParseInt32(std::string_view text);

// ParseInt32, or a ScriptError saying the number does not fit in 32 bits, or that the text
// is no number (digits of other scripts, which the patterns' \d accepts).
std::int32_t ReadInt32(std::string_view text);

}  // namespace bivio
