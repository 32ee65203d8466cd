#include "model/Validator.h"

#include "platform/Log.h"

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

void Validator::LogResult() const {
    for (const auto& m : messages) Log::Info("[{}]: {}", LevelName(m.GetLevel()), m.Text());
}

}  // namespace bivio
