#include "app/JsonWriter.h"

#include <charconv>
#include <cstring>

namespace bivio::json {
namespace {

constexpr std::size_t FLUSH_AT = 1 << 16;

// Well-formed UTF-8 (what nlohmann copies through unchanged).
bool IsUtf8(std::string_view s) {
    auto* p = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t n = s.size(), i = 0;
    while (i < n) {
        // ASCII eight bytes at a time.
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (!(word & 0x8080808080808080ull)) {
                i += 8;
                continue;
            }
        }
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (i + len > n || p[i + 1] < lo || p[i + 1] > hi) return false;
        for (std::size_t k = 2; k < len; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
        i += len;
    }
    return true;
}

}  // namespace

void JsonWriter::Flush() {
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
}

void JsonWriter::Indent() {
    buffer += '\n';
    buffer.append(2 * open.size(), ' ');
}

void JsonWriter::BeforeValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (open.empty()) return;
    if (open.back()++) buffer += ',';
    Indent();
}

void JsonWriter::Key(std::string_view key) {
    if (open.back()++) buffer += ',';
    Indent();
    Quoted(key);
    buffer += ": ";
    afterKey = true;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    buffer += '{';
    open.push_back(0);
}

void JsonWriter::BeginArray() {
    BeforeValue();
    buffer += '[';
    open.push_back(0);
}

void JsonWriter::EndObject() {
    const bool any = open.back() > 0;
    open.pop_back();
    if (any) Indent();
    buffer += '}';
    if (buffer.size() >= FLUSH_AT) Flush();
}

void JsonWriter::EndArray() {
    const bool any = open.back() > 0;
    open.pop_back();
    if (any) Indent();
    buffer += ']';
    if (buffer.size() >= FLUSH_AT) Flush();
}

namespace {

// Whether any of the eight bytes of `w` is escaped: below 0x20, '"' or '\\' (bytes of 0x80
// and above never are).
bool NeedsEscape(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
    auto zeroByte = [](std::uint64_t x) { return (x - ones) & ~x & high; };
    const std::uint64_t control = (w - ones * 0x20) & ~w & high;
    return (control | zeroByte(w ^ (ones * '"')) | zeroByte(w ^ (ones * '\\'))) != 0;
}

}  // namespace

void JsonWriter::Quoted(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    if (!IsUtf8(text)) {
        // nlohmann's own replacement of what is not UTF-8, to the byte.
        buffer += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    const std::size_t n = text.size();
    buffer += '"';
    std::size_t from = 0;
    for (std::size_t i = 0; i < n;) {
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if (!NeedsEscape(word)) {
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {  // 0x80 and above included
            ++i;
            continue;
        }
        buffer.append(text, from, i - from);
        from = ++i;
        switch (c) {
            case '"':
                buffer += "\\\"";
                break;
            case '\\':
                buffer += "\\\\";
                break;
            case '\b':
                buffer += "\\b";
                break;
            case '\f':
                buffer += "\\f";
                break;
            case '\n':
                buffer += "\\n";
                break;
            case '\r':
                buffer += "\\r";
                break;
            case '\t':
                buffer += "\\t";
                break;
            default:
                buffer += "\\u00";
                buffer += HEX[c >> 4];
                buffer += HEX[c & 15];
        }
    }
    buffer.append(text, from, n - from);
    buffer += '"';
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    Quoted(text);
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    buffer.append(digits, end);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    buffer += value ? "true" : "false";
}

void JsonWriter::Null() {
    BeforeValue();
    buffer += "null";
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
            buffer += value.dump();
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
