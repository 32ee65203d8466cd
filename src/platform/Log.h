// The one diagnostic log of the app: information, warning and error lines.
// Tests install a LogCapture to assert the exact lines written.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace bivio {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
    Info(std::string_view(fmt::format(f, std::forward<A>(a)...)));
}
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... a) {
    Warning(std::string_view(fmt::format(f, std::forward<A>(a)...)));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    Error(std::string_view(fmt::format(f, std::forward<A>(a)...)));
}

// Where ordinary lines go: stderr by default; `Quiet` drops them (the command-line tools
// keep stdout and stderr for their own output).
void SetQuiet(bool quiet);
}  // namespace Log

// While alive, every log line is also recorded here (and not printed), so a test can compare
// the whole list. Nesting is allowed; the innermost capture records.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear();

  private:
    friend void Log::Write(LogLevel, std::string_view);
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
    LogCapture* previous;
};

}  // namespace bivio
