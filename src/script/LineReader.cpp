#include "script/LineReader.h"

namespace bivio {

LineReader::LineReader(std::string_view t) : text(t) {
    if (text.starts_with("\xEF\xBB\xBF")) pos = 3;
}

bool LineReader::Next(std::string_view& line) {
    if (pos >= text.size()) return false;
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
        line = text.substr(pos);
        pos = text.size();
    } else {
        line = text.substr(pos, end - pos);
        pos = end + 1;
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    ++lineNumber;
    return true;
}

}  // namespace bivio
