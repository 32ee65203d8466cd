// The plain choice ("@scelta [testo] #label"), with an optional requirement ("@req") and
// after-choice effect ("@dopoScelta") on the same line.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "model/Choice.h"
#include "platform/Regex.h"

namespace bivio {

class ChoiceParser {
  public:
    static const Regex reChoice;
    static const Regex reOnChoice;
    static const Regex reReq;

    static bool IsChoice(std::string_view line) { return reChoice.IsMatch(line); }
    static bool IsOnChoice(std::string_view line) { return reOnChoice.IsMatch(line); }
    static bool IsReq(std::string_view line) { return reReq.IsMatch(line); }
    // None when the line is no plain choice.
    static std::shared_ptr<Choice> GetChoice(std::string_view line);
    // From the first "@dopoScelta"/"@req" of the line; none when there is none.
    static std::optional<AfterChoice> GetAfterChoice(std::string_view line);
    static std::optional<Requirement> GetRequirement(std::string_view line);

    static std::shared_ptr<Choice> Read(const RegexMatch& m, std::string_view line);
    // Attaches the requirement and after-choice effect the line carries (shared with the
    // timed choice, which reads them the same way).
    static void ReadExtras(Choice& choice, std::string_view line, const Regex& onChoice,
                           const Regex& req);
    static AfterChoice ReadAfterChoice(const RegexMatch& m);
    static Requirement ReadRequirement(const RegexMatch& m);
};

}  // namespace bivio
