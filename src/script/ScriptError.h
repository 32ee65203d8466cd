// A structural failure of a script reader (duplicate label, number out of range, unknown
// word without a validator): the whole reading fails with the file, line number and line.
#pragma once

#include <stdexcept>
#include <string>

namespace bivio {

class ScriptError : public std::runtime_error {
  public:
    // A failure found inside a line reader, before the file and line are known.
    explicit ScriptError(const std::string& message)
        : std::runtime_error(message), message(message) {}
    ScriptError(std::string file, int lineNumber, std::string line, const std::string& message)
        : std::runtime_error(message),
          file(std::move(file)),
          lineNumber(lineNumber),
          line(std::move(line)),
          message(message) {}

    // The same failure with its place filled in (what the line loops rethrow).
    ScriptError At(std::string f, int n, std::string l) const {
        return ScriptError(std::move(f), n, std::move(l), message);
    }

    const std::string& File() const { return file; }
    int LineNumber() const { return lineNumber; }
    const std::string& Line() const { return line; }
    const std::string& Message() const { return message; }

    // "Capitolo.txt:42: error: message" (without ":42" when no line applies).
    std::string Diagnostic() const {
        std::string out = file.empty() ? std::string("?") : file;
        // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) on `":" + to_string`.
        if (lineNumber > 0) {
            out += ':';
            out += std::to_string(lineNumber);
        }
        out += ": error: ";
        out += message;
        return out;
    }

  private:
    std::string file;
    int lineNumber = 0;
    std::string line;
    std::string message;
};

}  // namespace bivio
