#include "script/LineReader.h"

#include <cstring>

#include "model/Limits.h"
#include "platform/Regex.h"
#include "script/ScriptError.h"

namespace bivio {

LineReader::LineReader(std::string_view t, std::string_view f) : text(t), file(f) {
    if (text.size() > Limits::MAX_SCRIPT_BYTES)
        throw ScriptError(file, 0, {},
                          "File troppo grande (" + std::to_string(text.size()) +
                              " byte, il massimo è " + std::to_string(Limits::MAX_SCRIPT_BYTES) +
                              ")");
    if (text.starts_with("\xEF\xBB\xBF")) pos = 3;
    nextLf = Find('\n', pos);
    nextCr = Find('\r', pos);
}

std::size_t LineReader::Find(char c, std::size_t from) const {
    if (from >= text.size()) return text.size();
    const void* hit = std::memchr(text.data() + from, c, text.size() - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data())
               : text.size();
}

bool LineReader::Next(std::string_view& line) {
    if (pos >= text.size()) return false;
    // The next LF and CR are found with memchr and kept until passed, so a text with one
    // kind of line end is still scanned once, not once per line.
    if (nextLf < pos) nextLf = Find('\n', pos);
    if (nextCr < pos) nextCr = Find('\r', pos);
    std::size_t end = nextLf < nextCr ? nextLf : nextCr;
    line = text.substr(pos, end - pos);
    pos = end + 1;
    if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    ++lineNumber;
    if (line.size() > Limits::MAX_LINE_BYTES)
        throw ScriptError(file, lineNumber, std::string(line),
                          "Riga troppo lunga (" + std::to_string(line.size()) +
                              " byte, il massimo è " + std::to_string(Limits::MAX_LINE_BYTES) +
                              "): dividerla o accorciarla");
    if (!Regex::IsValidUtf8(line))
        throw ScriptError(file, lineNumber, std::string(line), std::string(NOT_UTF8));
    return true;
}

}  // namespace bivio
