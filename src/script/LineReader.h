// Reads a script text line by line: a line ends at LF, CR LF or CR (not part of the line),
// a byte-order mark at the very start is dropped, and a final line end opens no empty line.
// Every line it gives is valid UTF-8: a line that is not is a ScriptError at that line, the
// same for the three script files. It holds the text to the program's limits
// (model/Limits.h): a text beyond MAX_SCRIPT_BYTES, or a line beyond MAX_LINE_BYTES, is a
// ScriptError of the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bivio {

class LineReader {
  public:
    static constexpr std::string_view NOT_UTF8 =
        "Il testo non è UTF-8 valido: salvare il file con la codifica UTF-8";

    // `file` is the name the errors carry ("Capitolo.txt"). Throws ScriptError for a text
    // beyond the largest script.
    explicit LineReader(std::string_view text, std::string_view file = {});

    // The next line, or false at the end of the text. The view points into the text.
    // Throws ScriptError, with the line's number and the line, for a line beyond the longest
    // or one that is not UTF-8.
    bool Next(std::string_view& line);
    // 1-based number of the line Next gave last; 0 before the first.
    int LineNumber() const { return lineNumber; }

  private:
    std::size_t Find(char c, std::size_t from) const;
    std::string_view text;
    std::string file;
    std::size_t pos = 0;
    std::size_t nextLf = 0;
    std::size_t nextCr = 0;
    int lineNumber = 0;
};

}  // namespace bivio
