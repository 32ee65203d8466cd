// Reads a script text line by line: a line ends at LF, CR LF or CR (not part of the line),
// a byte-order mark at the very start is dropped, and a final line end opens no empty line.
#pragma once

#include <cstddef>
#include <string_view>

namespace bivio {

class LineReader {
  public:
    explicit LineReader(std::string_view text);

    // The next line, or false at the end of the text. The view points into the text.
    bool Next(std::string_view& line);
    // 1-based number of the line Next gave last; 0 before the first.
    int LineNumber() const { return lineNumber; }

  private:
    std::size_t Find(char c, std::size_t from) const;
    std::string_view text;
    std::size_t pos = 0;
    std::size_t nextLf = 0;
    std::size_t nextCr = 0;
    int lineNumber = 0;
};

}  // namespace bivio
