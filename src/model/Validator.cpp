/*
 * Writes validator messages as text, either as a diagnostic led by the file name or as log lines
 * led by the level. The level functions differ in letter case, and the return after each switch
 * covers values outside the enumeration.
 */
#include "model/Validator.h"

#include "base/Log.h"

namespace bivio {

std::string_view LevelName(Level level) {
    switch (level) {
        case Level::INFO:
            return "INFO";
        case Level::WARNING:
            return "WARNING";
        case Level::ERROR:
            return "ERROR";
    }
    return "INFO";
}

std::string_view DiagnosticLevel(Level level) {
    switch (level) {
        case Level::INFO:
            return "info";
        case Level::WARNING:
            return "warning";
        case Level::ERROR:
            return "error";
    }
    return "info";
}

std::string ValidatorMessage::Diagnostic(std::string_view file) const {
    std::string out(file);
    // Without a line the result reads "Capitolo.txt: error: text".
    if (line > 0) out += ':' + std::to_string(line);
    out += ": ";
    out += DiagnosticLevel(level);
    out += ": ";
    out += text;
    return out;
}

void Validator::LogResult() const {
    for (const auto& m : messages) Log::Info("[{}]: {}", LevelName(m.GetLevel()), m.Text());
}

}  // namespace bivio
