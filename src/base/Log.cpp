/*
 * Sends log lines to one shared spdlog logger, or to the latest LogCapture while one is active.
 * Info, Warning, Error and Report all pass through Write, which escapes control characters, offers
 * the line to the capture, drops it when quiet, and only then fetches the logger. ToFile replaces
 * that logger, at any time, with one that writes to a file.
 */
#include "base/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <iostream>

#include "base/Utf8.h"

namespace bivio {
namespace {

// Guards activeCapture. Write holds it while storing a line, so a capture cannot finish its
// destructor in the middle of that. Where both are needed it is locked before the capture's own
// mutex.
std::mutex captureMutex;
LogCapture* activeCapture = nullptr;
std::atomic<bool> quiet{false};
// The lines reach stderr (through the logger's sinks, or not at all when it writes a file
// alone).
std::atomic<bool> onStderr{true};

constexpr const char* PATTERN = "[%H:%M:%S.%e] [%^%l%$] %v";

std::mutex loggerMutex;

// The first use builds a logger on stderr, so lines written before ToFile, or without it, have
// somewhere to go. Callers must hold loggerMutex.
std::shared_ptr<spdlog::logger>& LoggerSlot() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>(
            "bivio", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        l->set_pattern(PATTERN);
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}

// Returns a copy of the pointer, which keeps the logger alive for a line being written while
// ToFile swaps in another.
std::shared_ptr<spdlog::logger> Logger() {
    std::lock_guard lock(loggerMutex);
    return LoggerSlot();
}

}  // namespace

namespace {

// The text as the log writes it: read in a terminal (stderr, a file shown by a pager), it
// quotes books' lines and remote addresses, whose control characters must show, not act.
std::string_view Shown(std::string_view text, std::string& escaped) {
    // The result views either the input or `escaped`, so both must outlive it.
    if (!Utf8::HasControls(text)) return text;
    escaped = Utf8::EscapeControls(text);
    return escaped;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view raw) {
    std::string escaped;
    const std::string_view text = Shown(raw, escaped);
    {
        std::lock_guard lock(captureMutex);
        if (activeCapture) {
            std::lock_guard inner(activeCapture->mutex);
            activeCapture->lines.push_back({level, std::string(text)});
            return;
        }
    }
    if (quiet) return;
    std::shared_ptr<spdlog::logger> logger = Logger();
    switch (level) {
        case LogLevel::Info:
            // The text is passed as an argument, not as the format, so braces in it are printed as
            // they stand.
            logger->info("{}", text);
            break;
        case LogLevel::Warning:
            logger->warn("{}", text);
            break;
        case LogLevel::Error:
            logger->error("{}", text);
            break;
    }
}

void Log::Report(std::string_view raw) {
    std::string escaped;
    const std::string_view text = Shown(raw, escaped);
    Write(LogLevel::Error, text);
    {
        std::lock_guard lock(captureMutex);
        // A captured line has already been stored by Write and must not reach stderr as well.
        if (activeCapture) return;
    }
    // A quiet tool tells its own errors; a log on stderr has just shown it.
    if (!quiet && !onStderr) std::cerr << "bivio: " << text << std::endl;
}

bool Log::ToFile(const std::filesystem::path& path, bool alsoStderr) {
    std::vector<spdlog::sink_ptr> sinks;
    bool opened = true;
    try {
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
        // When the file would pass LOG_FILE_LIMIT it is rotated, and one older file is kept.
        sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(),
                                                                               LOG_FILE_LIMIT, 1));
    } catch (const std::exception&) {
        // A failure here does not stop the swap below; the caller learns of it from the result.
        opened = false;
    }
    if (alsoStderr) sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    auto logger = std::make_shared<spdlog::logger>("bivio", sinks.begin(), sinks.end());
    logger->set_pattern(PATTERN);
    logger->set_level(spdlog::level::info);
    // Every line at once: the file is read after a crash, or while the program runs.
    logger->flush_on(spdlog::level::info);
    {
        std::lock_guard lock(loggerMutex);
        LoggerSlot() = std::move(logger);
    }
    onStderr = alsoStderr;
    return opened;
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
void Log::SetQuiet(bool q) {
    quiet = q;
}

// Captures nest: each remembers the one it displaced and its destructor puts that back, so they
// must be destroyed in reverse order of creation.
LogCapture::LogCapture() {
    std::lock_guard lock(captureMutex);
    previous = activeCapture;
    activeCapture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(captureMutex);
    activeCapture = previous;
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (auto& l : lines) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (auto& l : lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

// Compares the whole line as stored, after escaping: "bad" does not match "bad file".
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex);
    for (auto& l : lines)
        if (l.level == level && l.text == text) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
}

}  // namespace bivio
