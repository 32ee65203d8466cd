// A way out of a paragraph. The plain choice ("@scelta") is this class itself; every other
// kind derives from it, and `Kind()` names the exact class so a switch can dispatch on it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Boxed.h"
#include "model/AfterChoice.h"
#include "model/Requirement.h"

namespace bivio {

enum class ChoiceKind {
    Choice,
    TimedChoice,
    BuyChoice,
    InputRequestNumber,
    InputRequestText,
    MinigameDiceData,
    EndOfTheStory,
};

// The class name of the kind ("TimedChoice").
std::string_view ChoiceKindName(ChoiceKind kind);

class Choice {
  public:
    Choice() = default;
    Choice(std::string text, std::optional<std::string> next)
        : Text(std::move(text)), Next(std::move(next)) {}
    virtual ~Choice() = default;

    virtual ChoiceKind Kind() const { return ChoiceKind::Choice; }

    // The button text, exactly as written between the brackets.
    std::string Text;
    // The label the choice leads to; none for the kinds that carry their own labels.
    std::optional<std::string> Next;
    Boxed<bivio::Requirement> Requirement;
    Boxed<bivio::AfterChoice> AfterChoice;

    // 1-based line of the chapter this choice was read from (0 when built in code).
    int SourceLine = 0;

    // True without a requirement, otherwise whether the requirement holds.
    bool IsChoiceable() const { return !Requirement || Requirement->IsChecked(); }

  protected:
    Choice(const Choice&) = default;
    Choice& operator=(const Choice&) = default;
};

}  // namespace bivio
