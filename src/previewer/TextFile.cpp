/*
 * Turns raw bytes into valid UTF-8 text. DecodeText picks a decoder from the leading byte-order
 * mark, strips the mark and passes on the rest. The UTF-16 and UTF-32 decoders work out code
 * points and let Append encode them, while the UTF-8 one checks sequences and copies the valid
 * ones unchanged. Malformed input doesn't stop the decoding: it leaves a replacement character and
 * the scan goes on.
 */
#include "previewer/TextFile.h"

#include <cstdint>

namespace bivio {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void Append(std::string& out, char32_t cp) {
    // Surrogates and values above 0x10FFFF have no UTF-8 form. Swapping them here lets the
    // decoders pass on units they haven't checked.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 takes this branch: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits 0x29 give
        // 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Plain char may be signed; without the cast a byte such as 0xE9 could be negative and pass for
// ASCII.
unsigned char Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Length of the valid UTF-8 sequence at i, 0 when the bytes there are not one.
std::size_t ValidUtf8At(std::string_view s, std::size_t i) {
    unsigned char c = Byte(s, i);
    if (c < 0x80) return 1;
    std::size_t n;
    char32_t cp;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
    else return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((Byte(s, i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (Byte(s, i + k) & 0x3F);
    }
    // Rejects overlong forms, surrogates and values out of range: E0 80 AF decodes to 0x2F, which
    // is below 0x800.
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return n;
}

std::string FromUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // Runs of ASCII are the common case.
        std::size_t start = i;
        while (i < s.size() && Byte(s, i) < 0x80) ++i;
        out.append(s.substr(start, i - start));
        if (i >= s.size()) break;
        if (std::size_t n = ValidUtf8At(s, i)) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            Append(out, kReplacement);
            // Skips one byte only, so good text after a broken lead byte survives: C3 41 gives
            // U+FFFD, then "A".
            ++i;
        }
    }
    return out;
}

std::string FromUtf16(std::string_view s, bool bigEndian) {
    std::string out;
    out.reserve(s.size());
    auto unit = [&](std::size_t i) -> char32_t {
        return bigEndian ? (Byte(s, i) << 8) | Byte(s, i + 1) : (Byte(s, i + 1) << 8) | Byte(s, i);
    };
    std::size_t i = 0;
    for (; i + 1 < s.size(); i += 2) {
        char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < s.size()) {
            char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step
                // below, with the loop's own, moves past all four bytes.
                Append(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        Append(out, u);  // a lone surrogate becomes the replacement character
    }
    if (i < s.size()) Append(out, kReplacement);  // an odd last byte
    return out;
}

std::string FromUtf32(std::string_view s, bool bigEndian) {
    std::string out;
    out.reserve(s.size() / 2);
    std::size_t i = 0;
    for (; i + 3 < s.size(); i += 4) {
        // The top byte is widened before the shift, since 24 places could push its high bit into
        // the sign of an int.
        std::uint32_t cp = bigEndian ? (std::uint32_t{Byte(s, i)} << 24) | (Byte(s, i + 1) << 16) |
                                           (Byte(s, i + 2) << 8) | Byte(s, i + 3)
                                     : (std::uint32_t{Byte(s, i + 3)} << 24) |
                                           (Byte(s, i + 2) << 16) | (Byte(s, i + 1) << 8) |
                                           Byte(s, i);
        Append(out, cp);
    }
    if (i < s.size()) Append(out, kReplacement);
    return out;
}

}  // namespace

std::string DecodeText(std::string_view b) {
    using namespace std::literals;
    // Must come before the UTF-16 test, because this mark also starts with FF FE. The sv suffix
    // keeps the zero bytes in the literal's length.
    if (b.starts_with("\xFF\xFE\0\0"sv)) return FromUtf32(b.substr(4), false);
    if (b.starts_with("\0\0\xFE\xFF"sv)) return FromUtf32(b.substr(4), true);
    if (b.starts_with("\xEF\xBB\xBF"sv)) return FromUtf8(b.substr(3));
    if (b.starts_with("\xFF\xFE"sv)) return FromUtf16(b.substr(2), false);
    if (b.starts_with("\xFE\xFF"sv)) return FromUtf16(b.substr(2), true);
    return FromUtf8(b);
}

}  // namespace bivio
