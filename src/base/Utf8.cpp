#include "base/Utf8.h"

#include <utf8proc.h>

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bivio::Utf8 {
namespace {

// Decodes the code point at `i` and advances `i`; an invalid byte reads as itself (as a
// negative value, so it never equals a real character) and advances by one.
utf8proc_int32_t Next(std::string_view s, std::size_t& i) {
    utf8proc_int32_t cp = 0;
    auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(s.data() + i),
                              static_cast<utf8proc_ssize_t>(s.size() - i), &cp);
    if (n <= 0) {
        cp = -static_cast<unsigned char>(s[i]) - 1;
        n = 1;
    }
    i += static_cast<std::size_t>(n);
    return cp;
}

void Append(std::string& out, utf8proc_int32_t cp) {
    utf8proc_uint8_t buf[4];
    auto n = utf8proc_encode_char(cp, buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

}  // namespace

std::string ToLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += static_cast<char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
            ++i;
            continue;
        }
        std::size_t start = i;
        utf8proc_int32_t cp = Next(text, i);
        if (cp < 0)
            out.append(text.substr(start, i - start));
        else
            Append(out, utf8proc_tolower(cp));
    }
    return out;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 9 && c <= 13) || c == 32 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t i = begin;
        auto cp = Next(text, i);
        if (cp < 0 || !IsWhiteSpace(static_cast<char32_t>(cp))) break;
        begin = i;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        std::size_t i = start;
        auto cp = Next(text, i);
        if (i != end || cp < 0 || !IsWhiteSpace(static_cast<char32_t>(cp))) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        auto x = Next(a, i);
        auto y = Next(b, j);
        if (x == y) continue;
        if (x < 0 || y < 0) return false;
        if (utf8proc_tolower(x) != utf8proc_tolower(y) &&
            utf8proc_toupper(x) != utf8proc_toupper(y))
            return false;
    }
    return i == a.size() && j == b.size();
}

namespace {

// The length of the valid character at `p` (a byte of 0x80 or above), or 0.
inline std::size_t CharLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = *p;
    std::ptrdiff_t n;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (end - p < n || p[1] < low || p[1] > high) return 0;
    bool tail = true;
    for (std::ptrdiff_t k = 2; k < n; ++k) tail = tail && (p[k] & 0xC0) == 0x80;
    return tail ? static_cast<std::size_t>(n) : 0;
}

}  // namespace

std::size_t FirstInvalid(std::string_view text) {
    // Sixteen bytes at a time while they are ASCII and whole two-byte characters (the
    // accented letters of most European text), then a character at a time up to the next
    // block that is.
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* p = begin;
    const auto* end = p + text.size();
#if defined(__SSE2__)
    auto within = [](__m128i v, unsigned char low, unsigned char high) {
        return _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(char(low))), v),
                             _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(char(high))), v));
    };
#endif
    while (p < end) {
#if defined(__SSE2__)
        if (end - p >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const auto high = static_cast<unsigned>(_mm_movemask_epi8(v));
            if (!high) {
                p += 16;
                continue;
            }
            // p is on a character's start: the block is whole when every byte of 0x80 and
            // above is a lead (C2..DF) followed by a continuation (80..BF) inside the block.
            const auto leads = static_cast<unsigned>(_mm_movemask_epi8(within(v, 0xC2, 0xDF)));
            const auto tails = static_cast<unsigned>(_mm_movemask_epi8(within(v, 0x80, 0xBF)));
            if (high == (leads | tails) && ((leads << 1) & 0xFFFF) == tails && !(leads & 0x8000)) {
                p += 16;
                continue;
            }
            p += __builtin_ctz(high);
        } else
#endif
        {
            while (p < end && *p < 0x80) ++p;
            if (p == end) break;
        }
        const std::size_t n = CharLength(p, end);
        if (!n) break;
        p += n;
    }
    return static_cast<std::size_t>(p - begin);
}

std::size_t ValidLengthAt(std::string_view text, std::size_t i) {
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    return i < text.size() ? CharLength(data + i, data + text.size()) : 0;
}

bool IsControl(char32_t c) {
    return (c < 0x20 && c != '\n' && c != '\t') || (c >= 0x7F && c <= 0x9F);
}

namespace {

// The length of the control that starts at `text[i]` (one byte, or the two of a C1
// character); 0 when none does.
std::size_t ControlAt(std::string_view text, std::size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) return IsControl(b) ? 1 : 0;
    if (b != 0xC2 || i + 1 >= text.size()) return 0;
    const auto next = static_cast<unsigned char>(text[i + 1]);
    return next >= 0x80 && next <= 0x9F ? 2 : 0;
}

}  // namespace

bool HasControls(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (ControlAt(text, i)) return true;
    return false;
}

std::string EscapeControls(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t n = ControlAt(text, i);
        if (n == 0) {
            out += text[i];
            continue;
        }
        i += n - 1;
        const auto code = static_cast<unsigned char>(text[i]);
        out += "\\x";
        out += HEX[code >> 4];
        out += HEX[code & 15];
    }
    return out;
}

}  // namespace bivio::Utf8
