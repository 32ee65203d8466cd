#include "script/TextHelpers.h"

#include "platform/Utf8.h"

namespace bivio {

// One implementation for every layer: the model's rules need the same case mapping.
std::string ToLower(std::string_view text) {
    return Utf8::ToLower(text);
}

std::string_view Trim(std::string_view text) {
    return Utf8::Trim(text);
}

}  // namespace bivio
