/*
 * Turns the typed answer into a number with Parse, then lets Execute offer it to the prompt's
 * routers.
 */
#include "model/InputNextLabel.h"

#include <charconv>

#include "base/Log.h"
#include "base/Utf8.h"

namespace bivio {

std::int32_t InputNextLabel::Parse(std::optional<std::string_view> str) {
    // Absent and empty differ: no text gives 0, while an empty or blank one has no digits and
    // gives -1.
    if (!str) return 0;
    std::string_view s = Utf8::Trim(*str);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // Digits only from here: from_chars would take a second sign.
    bool digits = !s.empty();
    for (char c : s) digits = digits && c >= '0' && c <= '9';
    // Wider than the result because the sign is applied last: for -2147483648 the digits alone
    // exceed the 32-bit maximum. Longer numbers that overflow even 64 bits are refused by
    // from_chars.
    std::int64_t value = 0;
    if (digits) {
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec != std::errc() || ptr != s.data() + s.size()) digits = false;
    }
    if (negative) value = -value;
    if (!digits || value < INT32_MIN || value > INT32_MAX) {
        Log::Error("Input '{}' is not a whole number", *str);
        return -1;
    }
    return static_cast<std::int32_t>(value);
}

std::string InputNextLabel::Execute(std::optional<std::string_view> inputStr,
                                    const InputRequestNumber& inputRequestNumber) {
    std::int32_t n = Parse(inputStr);
    // Routers are asked in the order they were added and the first label ends the search, so an
    // earlier router wins over later ones.
    for (const auto& router : inputRequestNumber.Routers)
        if (auto label = router(n)) return *label;
    return inputRequestNumber.DefaultLabel;
}

}  // namespace bivio
