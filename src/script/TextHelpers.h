// Small text operations of the script readers, Unicode-aware (UTF-8 in and out).
#pragma once

#include <string>
#include <string_view>

namespace bivio {

// Lower case by Unicode simple case mapping ("ÈLFO" gives "èlfo"). Bytes that are not
// valid UTF-8 are kept as they are.
std::string ToLower(std::string_view text);

// Without white space (Unicode white space included) at either end.
std::string_view Trim(std::string_view text);

}  // namespace bivio
