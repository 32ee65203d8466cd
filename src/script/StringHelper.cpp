/*
 * Wraps a text in a stream that owns its own copy, and converts strictly written decimals to
 * float, throwing rather than returning a partial value.
 */
#include "script/StringHelper.h"

#include <charconv>
#include <cmath>

#include "script/ScriptError.h"

namespace bivio {

std::istringstream StringHelper::GenerateStreamFromString(std::optional<std::string_view> value) {
    return std::istringstream(value ? std::string(*value) : std::string());
}

// Signs, exponents and spaces are refused by the character check. "1.2.3" passes that check, since
// it has only digits and points, but its two points reject it.
float StringHelper::ToSingle(std::string_view text) {
    bool ok = !text.empty() && text != ".";
    int points = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else
            ok = ok && c >= '0' && c <= '9';
    }
    // Tested before the form, because an empty text also leaves ok false and would get the other
    // message.
    if (text.empty()) throw ScriptError("Numero mancante");
    if (!ok || points > 1) throw ScriptError("Numero non valido: '" + std::string(text) + "'");
    float value = 0;
    auto [ptr, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
        throw ScriptError("Numero fuori dall'intervallo consentito: " + std::string(text));
    return value;
}

}  // namespace bivio
