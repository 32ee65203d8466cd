/*
 * Converts digit text to signed 32-bit integers. ParseInt32 reports failure as none; ReadInt32
 * calls it and, on none, looks at the text again to choose which ScriptError to throw.
 */
#include "script/Numbers.h"

#include <charconv>
#include <string>

#include "script/ScriptError.h"

namespace bivio {

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // A lone "+" or "-" ends here as none.
    if (text.empty()) return std::nullopt;
    // Also turns away spaces and a second sign, as in "+-5".
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // Magnitude in 64 bits so that -2147483648 converts; many digits overflow from_chars.
    std::uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) {
        if (magnitude > 2147483648ULL) return std::nullopt;
        // Negated in 64 bits, because 2147483648 has no positive 32-bit form.
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
    }
    if (magnitude > 2147483647ULL) return std::nullopt;
    return static_cast<std::int32_t>(magnitude);
}

std::int32_t ReadInt32(std::string_view text) {
    if (auto v = ParseInt32(text)) return *v;
    // The patterns' \d takes the decimal digits of every script ("٣"); only ASCII ones are
    // numbers here.
    std::string_view digits = text;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    // Empty text or a lone sign counts as no number, not as one too large.
    bool ascii = !digits.empty();
    for (char c : digits) ascii = ascii && c >= '0' && c <= '9';
    if (!ascii)
        throw ScriptError("il valore \"" + std::string(text) +
                          "\" non è un numero: scriverlo con le cifre da 0 a 9");
    // Only the range is left as the cause, as with "2147483648".
    throw ScriptError("il numero " + std::string(text) + " non sta in 32 bit");
}

}  // namespace bivio
