// JSON written as it is produced, laid out exactly as nlohmann's dump(2) lays out the same
// document (ordered members, two-space indent, UTF-8 kept, invalid UTF-8 replaced), so a
// large book is printed without building it as one tree first. `JsonTree` takes the same
// calls and builds the tree, for the callers that want a value.
#pragma once

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace bivio::json {

using Json = nlohmann::ordered_json;

class JsonWriter {
  public:
    // Writes to `out` in large pieces; `Flush` (or the destructor) writes the rest.
    explicit JsonWriter(std::ostream& out);
    ~JsonWriter() { Flush(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    // A key written in the code: printable ASCII with nothing to escape (asserted), copied
    // as it is without looking at it.
    template <std::size_t N>
    void Key(const char (&key)[N]) {
        LiteralKey(std::string_view(key, N - 1));
    }
    void String(std::string_view text);
    void Int(std::int64_t value);
    void Bool(bool value);
    void Null();
    // A value made as a tree (written as dump would write it in this place).
    void Value(const Json& value);
    void Flush();

  private:
    void BeforeValue();
    void LiteralKey(std::string_view key);
    void Indent();
    void Quoted(std::string_view text);

    // Room for `n` more bytes at the end of the buffer, where the next write goes.
    char* Room(std::size_t n) {
        return used + n <= buffer.size() ? buffer.data() + used : MakeRoom(n);
    }
    char* MakeRoom(std::size_t n);
    void Put(char c) {
        *Room(1) = c;
        ++used;
    }
    void Put(std::string_view text) {
        if (text.empty()) return;
        std::memcpy(Room(text.size()), text.data(), text.size());
        used += text.size();
    }

    std::ostream& out;
    // Written up to `used`; sent to `out` whenever it fills, without growing.
    std::string buffer;
    std::size_t used = 0;
    // Per open object or array: how many members or elements it has so far.
    std::vector<std::size_t> open;
    bool afterKey = false;
};

class JsonTree {
  public:
    void BeginObject() { Begin(Json::object()); }
    void EndObject() { stack.pop_back(); }
    void BeginArray() { Begin(Json::array()); }
    void EndArray() { stack.pop_back(); }
    void Key(std::string_view key) { pendingKey.assign(key); }
    template <std::size_t N>
    void Key(const char (&key)[N]) {
        pendingKey.assign(key, N - 1);
    }
    void String(std::string_view text) { Put(Json(std::string(text))); }
    void Int(std::int64_t value) { Put(Json(value)); }
    void Bool(bool value) { Put(Json(value)); }
    void Null() { Put(Json(nullptr)); }
    void Value(const Json& value) { Put(value); }
    Json Take() { return std::move(root); }

  private:
    Json* Put(Json value);
    void Begin(Json value) { stack.push_back(Put(std::move(value))); }

    Json root;
    std::vector<Json*> stack;
    std::string pendingKey;
};

}  // namespace bivio::json
