// The one diagnostic log of the app: information, warning and error lines.
// Tests install a LogCapture to assert the exact lines written.
#pragma once

#include <fmt/format.h>

#include <filesystem>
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

// An error that the person running the program must see (a book that cannot be read): an
// error line of the log and, when the log goes to a file without a copy on stderr, on stderr
// too as "bivio: TEXT" (not while the log is quiet: a tool that silences it tells its own).
void Report(std::string_view text);

// Where ordinary lines go: stderr by default; `Quiet` drops them (the command-line tools
// keep stdout and stderr for their own output).
void SetQuiet(bool quiet);
// From now on the lines go to the file at `path` (created with its folder, appended to; once
// over LOG_FILE_LIMIT it is kept as "bivio.1.log" for "bivio.log", and a new one begun), and
// also to stderr with `alsoStderr`. False when the file cannot be opened: the lines then go
// to stderr with `alsoStderr`, nowhere otherwise (Report still reaches stderr).
bool ToFile(const std::filesystem::path& path, bool alsoStderr);
inline constexpr std::size_t LOG_FILE_LIMIT = 1 << 20;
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
