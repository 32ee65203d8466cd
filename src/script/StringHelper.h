// Text helpers of the script readers: line splitting as the readers see lines, number
// conversions that fail the reading, and a byte stream over a text.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace bivio {

class StringHelper {
  public:
    // A readable stream of the text's UTF-8 bytes; an absent text gives an empty stream.
    static std::istringstream GenerateStreamFromString(std::optional<std::string_view> value);

    // Calls fn(line) for every line: a line ends at LF, CR LF or CR (not part of the line),
    // a byte-order mark at the very start is dropped, a final line end opens no empty line.
    // fn returns false to stop.
    template <class F>
    static void ForEachLine(std::string_view text, F&& fn);

    // A signed 32-bit decimal ("+5", "-12", "007"); anything else, or a number beyond the
    // range, throws ScriptError.
    static std::int32_t ToInt32(std::string_view text);
    // A decimal number of the forms "12", "1.5", ".5" or "5." with "." as the point; throws
    // ScriptError when empty, a lone point or out of range.
    static float ToSingle(std::string_view text);
};

template <class F>
void StringHelper::ForEachLine(std::string_view text, F&& fn) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const char* p = text.data();
    const char* end = p + text.size();
    // The next LF and CR at or after p, found once and reused until passed, so a file with
    // only one kind of line end is still scanned in one pass.
    const char* nextLf = nullptr;
    const char* nextCr = nullptr;
    auto find = [end](const char* from, char c) {
        auto* hit =
            static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(end - from)));
        return hit ? hit : end;
    };
    while (p < end) {
        if (!nextLf || nextLf < p) nextLf = find(p, '\n');
        if (!nextCr || nextCr < p) nextCr = find(p, '\r');
        const char* stop = nextLf < nextCr ? nextLf : nextCr;
        if (!fn(std::string_view(p, static_cast<std::size_t>(stop - p)))) return;
        if (stop == end) return;
        p = stop + 1;
        if (*stop == '\r' && p < end && *p == '\n') ++p;
    }
}

}  // namespace bivio
