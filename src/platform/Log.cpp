/*
 * Routes each diagnostic line to at most one place: the innermost live LogCapture, or else a
 * coloured stderr logger unless quiet is set. Info, Warning and Error funnel into Write, which
 * makes that choice. Captures form a stack linked through `previous`, whose top is shared under
 * captureMutex, while a capture's recorded lines have a mutex of their own.
 */
#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>

namespace bivio {
namespace {

std::mutex captureMutex;
LogCapture* activeCapture = nullptr;
std::atomic<bool> quiet{false};

spdlog::logger& Logger() {
    // Built on first use and only once: spdlog registers the name and throws if it is registered
    // again.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("bivio");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    {
        std::lock_guard lock(captureMutex);
        if (activeCapture) {
            // Taken while captureMutex is still held, so the capture's destructor, which needs
            // that mutex, cannot finish during the append. Keep this lock order.
            std::lock_guard inner(activeCapture->mutex);
            activeCapture->lines.push_back({level, std::string(text)});
            return;
        }
    }
    // Tested after the capture, so quiet never hides lines from one.
    if (quiet) return;
    switch (level) {
        case LogLevel::Info:
            // Passed as an argument, so braces in the text are printed, not parsed as a format.
            Logger().info("{}", text);
            break;
        case LogLevel::Warning:
            Logger().warn("{}", text);
            break;
        case LogLevel::Error:
            Logger().error("{}", text);
            break;
    }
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

LogCapture::LogCapture() {
    std::lock_guard lock(captureMutex);
    previous = activeCapture;
    activeCapture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(captureMutex);
    // Captures must end in reverse order of creation, as nested locals do.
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
