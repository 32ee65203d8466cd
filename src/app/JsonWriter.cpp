#include "app/JsonWriter.h"

#include <cassert>
#include <charconv>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Utf8.h"

namespace bivio::json {
namespace {

constexpr std::size_t FLUSH_AT = 1 << 16;

bool IsPlain(std::string_view text);

}  // namespace

JsonWriter::JsonWriter(std::ostream& out) : out(out) {
    buffer.resize(2 * FLUSH_AT);
}

void JsonWriter::Flush() {
    out.write(buffer.data(), static_cast<std::streamsize>(used));
    used = 0;
}

char* JsonWriter::MakeRoom(std::size_t n) {
    Flush();
    if (n > buffer.size()) buffer.resize(n);
    return buffer.data();
}

void JsonWriter::Indent() {
    // A line end and two spaces a level, copied from one piece while the nesting is shallow.
    static constexpr std::string_view lines =
        "\n                                                                ";
    const std::size_t width = 1 + 2 * open.size();
    if (width <= lines.size()) {
        Put(lines.substr(0, width));
    } else {
        char* at = Room(width);
        at[0] = '\n';
        std::memset(at + 1, ' ', width - 1);
        used += width;
    }
}

void JsonWriter::BeforeValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (open.empty()) return;
    if (open.back()++) Put(',');
    Indent();
}

void JsonWriter::LiteralKey(std::string_view key) {
    assert(IsPlain(key));
    if (open.back()++) Put(',');
    Indent();
    char* at = Room(key.size() + 4);
    at[0] = '"';
    std::memcpy(at + 1, key.data(), key.size());
    std::memcpy(at + 1 + key.size(), "\": ", 3);
    used += key.size() + 4;
    afterKey = true;
}

void JsonWriter::Key(std::string_view key) {
    if (open.back()++) Put(',');
    Indent();
    if (key.size() <= 32 && IsPlain(key)) {
        // A plain key and what follows it in one piece.
        char* at = Room(key.size() + 4);
        at[0] = '"';
        std::memcpy(at + 1, key.data(), key.size());
        std::memcpy(at + 1 + key.size(), "\": ", 3);
        used += key.size() + 4;
    } else {
        Quoted(key);
        Put(": ");
    }
    afterKey = true;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    Put('{');
    open.push_back(0);
}

void JsonWriter::BeginArray() {
    BeforeValue();
    Put('[');
    open.push_back(0);
}

void JsonWriter::EndObject() {
    const bool any = open.back() > 0;
    open.pop_back();
    if (any) Indent();
    Put('}');
    if (used >= FLUSH_AT) Flush();
}

void JsonWriter::EndArray() {
    const bool any = open.back() > 0;
    open.pop_back();
    if (any) Indent();
    Put(']');
    if (used >= FLUSH_AT) Flush();
}

namespace {

// Where the first byte from `i` on that is escaped (below 0x20, '"' or '\\') stands, or `n`:
// sixteen bytes at a time, then eight. Bytes of 0x80 and above pass.
std::size_t NextEscape(const char* p, std::size_t i, std::size_t n) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'),
                  control = _mm_set1_epi8(0x1F);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i hit =
            _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(v, control), v),
                         _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)));
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit)))
            return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    auto zeroByte = [](std::uint64_t x) { return (x - ones) & ~x & high; };
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        const std::uint64_t controls = (w - ones * 0x20) & ~w & high;
        // A hit may be false (a borrow from the byte below): the byte loop sorts it out.
        if ((controls | zeroByte(w ^ (ones * '"')) | zeroByte(w ^ (ones * '\\'))) != 0) break;
    }
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c < 0x20 || c == '"' || c == '\\') return i;
    }
    return n;
}

// Whether every byte is printable ASCII other than '"' and '\\', eight at a time.
bool IsPlain(std::string_view text) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
    auto zeroByte = [](std::uint64_t x) { return (x - ones) & ~x & high; };
    auto bad = [&](std::uint64_t w) {
        return (w & high) | ((w - ones * 0x20) & ~w & high) | zeroByte(w ^ (ones * '"')) |
               zeroByte(w ^ (ones * '\\'));
    };
    std::uint64_t found = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        found |= bad(w);
    }
    if (found) return false;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return false;
    }
    return true;
}

}  // namespace

void JsonWriter::Quoted(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    // Most strings are short plain words (keys, labels, names): printable ASCII without a
    // quote or a backslash needs neither an escape nor a UTF-8 check.
    if (text.size() <= 32 && IsPlain(text)) {
        char* at = Room(text.size() + 2);
        at[0] = '"';
        std::memcpy(at + 1, text.data(), text.size());
        at[text.size() + 1] = '"';
        used += text.size() + 2;
        return;
    }
    const std::size_t n = text.size();
    // Checked as UTF-8 first, so that the scan for escapes runs on past accented letters.
    if (Utf8::FirstInvalid(text) != n) {
        // nlohmann's own replacement of what is not UTF-8, to the byte.
        Put(Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace));
        return;
    }
    // Written in place in one pass, with room for the worst case (every byte as \u00XX).
    char* const start = Room(6 * n + 2);
    char* at = start;
    *at++ = '"';
    std::size_t from = 0;
    for (std::size_t i = NextEscape(text.data(), 0, n); i < n; i = NextEscape(text.data(), i, n)) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::memcpy(at, text.data() + from, i - from);
        at += i - from;
        from = i + 1;
        *at++ = '\\';
        switch (c) {
            case '"':
                *at++ = '"';
                break;
            case '\\':
                *at++ = '\\';
                break;
            case '\b':
                *at++ = 'b';
                break;
            case '\f':
                *at++ = 'f';
                break;
            case '\n':
                *at++ = 'n';
                break;
            case '\r':
                *at++ = 'r';
                break;
            case '\t':
                *at++ = 't';
                break;
            default:
                std::memcpy(at, "u00", 3);
                at += 3;
                *at++ = HEX[c >> 4];
                *at++ = HEX[c & 15];
        }
        i = from;
    }
    std::memcpy(at, text.data() + from, n - from);
    at += n - from;
    *at++ = '"';
    used += static_cast<std::size_t>(at - start);
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    Quoted(text);
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    Put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    Put(value ? "true" : "false");
}

void JsonWriter::Null() {
    BeforeValue();
    Put("null");
}

void JsonWriter::Value(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            BeginObject();
            for (const auto& [key, member] : value.items()) {
                Key(key);
                Value(member);
            }
            EndObject();
            return;
        case Json::value_t::array:
            BeginArray();
            for (const auto& element : value) Value(element);
            EndArray();
            return;
        case Json::value_t::string:
            String(value.get_ref<const std::string&>());
            return;
        case Json::value_t::boolean:
            Bool(value.get<bool>());
            return;
        case Json::value_t::null:
            Null();
            return;
        case Json::value_t::number_integer:
            Int(value.get<std::int64_t>());
            return;
        default:
            // Unsigned and floating-point numbers as nlohmann prints them.
            BeforeValue();
            Put(value.dump());
            return;
    }
}

Json* JsonTree::Put(Json value) {
    if (stack.empty()) {
        root = std::move(value);
        return &root;
    }
    Json& parent = *stack.back();
    if (parent.is_array()) {
        parent.push_back(std::move(value));
        return &parent.back();
    }
    Json& slot = parent[pendingKey];
    slot = std::move(value);
    return &slot;
}

}  // namespace bivio::json
