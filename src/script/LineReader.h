// Reads a script text line by line: a line ends at LF, CR LF or CR (not part of the line),
// a byte-order mark at the very start is dropped, and a final line end opens no empty line.
// Every line it gives is valid UTF-8: a line that is not is a ScriptError at that line, the
// same for the three script files. It holds the text to the program's limits
// (model/Limits.h): a text beyond MAX_SCRIPT_BYTES, or a line beyond MAX_LINE_BYTES, is a
// ScriptError of the file. A line that holds a control character (Utf8::IsControl), which no
// screen shows and a terminal would obey, is a warning at that line when a validator is given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bivio {

class Validator;

class LineReader {
  public:
    static constexpr std::string_view NOT_UTF8 =
        "Il testo non è UTF-8 valido: salvare il file con la codifica UTF-8";

    // `file` is the name the errors carry ("Capitolo.txt"). Up to three `marks`, bytes below
    // 0x80 other than the line ends, are looked for in each line in the same pass that finds
    // its end (HasMark). The warnings about control characters go to `validator`, if any.
    // Throws ScriptError for a text beyond the largest script.
    explicit LineReader(std::string_view text, std::string_view file = {},
                        std::string_view marks = {}, Validator* validator = nullptr);

    // The next line, or false at the end of the text. The view points into the text.
    // Throws ScriptError, with the line's number and the line, for a line beyond the longest
    // or one that is not UTF-8.
    bool Next(std::string_view& line);
    // 1-based number of the line Next gave last; 0 before the first.
    int LineNumber() const { return lineNumber; }
    // Whether the line Next gave last holds one of the marks, or a byte of 0x80 or above.
    bool HasMark() const { return hasMark; }
    bool HasNonAscii() const { return nonAscii; }

  private:
    // Next, looking for control characters or not.
    template <bool controls>
    bool Read(std::string_view& line);
    void WarnControls(std::string_view line) const;

    std::string_view text;
    std::string file;
    Validator* validator;
    // The marks, the unused places holding a line feed (which no line holds).
    char marks[3] = {'\n', '\n', '\n'};
    std::size_t pos = 0;
    // Where the first byte that is no valid UTF-8 stands (the text is checked once, whole,
    // and the line that holds it fails when it is reached); the text's size when none.
    std::size_t invalidAt = 0;
    int lineNumber = 0;
    bool hasMark = false;
    bool nonAscii = false;
};

}  // namespace bivio
