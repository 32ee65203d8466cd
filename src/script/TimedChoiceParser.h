// The timed choice ("@scelta-timer [testo] #label 10"): a plain choice with a countdown of
// seconds, and the same optional requirement and after-choice effect, read with the plain
// choice's patterns.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "base/Regex.h"
#include "model/TimedChoice.h"
#include "script/ReadContext.h"

namespace bivio {

class TimedChoiceParser {
  public:
    static const Regex reTimedChoice;

    static bool IsTimedChoice(std::string_view line) { return reTimedChoice.IsMatch(line); }
    static bool IsOnChoice(std::string_view line);
    static bool IsReq(std::string_view line);
    // None when the line is no timed choice; seconds that are empty or a lone point throw
    // ScriptError.
    static std::shared_ptr<TimedChoice> GetTimedChoice(std::string_view line,
                                                       const ReadContext& context = {});
    static std::optional<AfterChoice> GetAfterChoice(std::string_view line,
                                                     const ReadContext& context = {});
    static std::optional<Requirement> GetRequirement(std::string_view line,
                                                     const ReadContext& context = {});

    static std::shared_ptr<TimedChoice> Read(const RegexMatch& m, std::string_view line,
                                             const ReadContext& context);
};

}  // namespace bivio
