// Reading an author's text file whole: UTF-8 unless a byte-order mark names UTF-16 or
// UTF-32, with every byte sequence that is not valid in its encoding replaced by U+FFFD,
// so the readers always get valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace bivio {

// The text as UTF-8 without a byte-order mark.
std::string DecodeText(std::string_view bytes);

}  // namespace bivio
