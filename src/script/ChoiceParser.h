// The plain choice ("@scelta [testo] #label"), with an optional requirement ("@req") and
// after-choice effect ("@dopoScelta") on the same line.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "base/Regex.h"
#include "model/Choice.h"
#include "script/ReadContext.h"

namespace bivio {

class ChoiceParser {
  public:
    static const Regex reChoice;
    // Shared with the timed choice, which reads its extras the same way.
    static const Regex reOnChoice;
    static const Regex reReq;

    static bool IsChoice(std::string_view line) { return reChoice.IsMatch(line); }
    static bool IsOnChoice(std::string_view line) { return reOnChoice.IsMatch(line); }
    static bool IsReq(std::string_view line) { return reReq.IsMatch(line); }
    // None when the line is no plain choice. Without a validator in `context`, an unknown
    // word throws ScriptError.
    static std::shared_ptr<Choice> GetChoice(std::string_view line,
                                             const ReadContext& context = {});
    // From the first "@dopoScelta"/"@req" of the line; none when there is none.
    static std::optional<AfterChoice> GetAfterChoice(std::string_view line,
                                                     const ReadContext& context = {});
    static std::optional<Requirement> GetRequirement(std::string_view line,
                                                     const ReadContext& context = {});

    static std::shared_ptr<Choice> Read(const RegexMatch& m, std::string_view line,
                                        const ReadContext& context);
    // Attaches the requirement and after-choice effect the line carries (a plain or a timed
    // choice; the line is valid UTF-8, it matched the choice's pattern).
    static void ReadExtras(Choice& choice, std::string_view line, const ReadContext& context);
    static AfterChoice ReadAfterChoice(const RegexMatch& m, const ReadContext& context);
    static Requirement ReadRequirement(const RegexMatch& m, const ReadContext& context);
};

}  // namespace bivio
