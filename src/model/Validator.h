// The author's message collector: readers and checks append messages; the command line and
// the previewer show them. A message keeps the source line it is about beside its text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bivio {

enum class Level { INFO = 0, WARNING = 1, ERROR = 2 };

std::string_view LevelName(Level level);
// The level as a compiler's diagnostic names it: "info", "warning", "error".
std::string_view DiagnosticLevel(Level level);

class ValidatorMessage {
  public:
    ValidatorMessage(Level level, std::string text, int line = 0)
        : level(level), text(std::move(text)), line(line) {}
    Level GetLevel() const { return level; }
    const std::string& Text() const { return text; }
    // 1-based line of the file the message is about; 0 when no line applies.
    int Line() const { return line; }
    bool operator==(const ValidatorMessage&) const = default;
    // The message as the author's commands print it: "Capitolo.txt:12: error: text" (no
    // ":LINE" when no line applies).
    std::string Diagnostic(std::string_view file) const;

  private:
    Level level;
    std::string text;
    int line;
};

class Validator {
  public:
    const std::vector<ValidatorMessage>& Messages() const { return messages; }

    void Clear() { messages.clear(); }
    void Add(ValidatorMessage message) { messages.push_back(std::move(message)); }
    // Without a line, the message takes the line a reader is at (see SetCurrentLine).
    void AddInfo(std::string text) { Add({Level::INFO, std::move(text), currentLine}); }
    void AddWarning(std::string text) { Add({Level::WARNING, std::move(text), currentLine}); }
    void AddError(std::string text) { Add({Level::ERROR, std::move(text), currentLine}); }
    void AddInfo(std::string text, int line) { Add({Level::INFO, std::move(text), line}); }
    void AddWarning(std::string text, int line) { Add({Level::WARNING, std::move(text), line}); }
    void AddError(std::string text, int line) { Add({Level::ERROR, std::move(text), line}); }

    // Readers set the line they are reading so messages added meanwhile carry it; 0 = none.
    void SetCurrentLine(int line) { currentLine = line; }
    int CurrentLine() const { return currentLine; }

    // One log line "[LEVEL]: text" per message, in list order.
    void LogResult() const;

  private:
    std::vector<ValidatorMessage> messages;
    int currentLine = 0;
};

}  // namespace bivio
