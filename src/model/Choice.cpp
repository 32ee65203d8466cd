/*
 * Maps each choice kind to a string literal, so the returned view stays valid for the whole run.
 */
#include "model/Choice.h"

namespace bivio {

std::string_view ChoiceKindName(ChoiceKind kind) {
    switch (kind) {
        case ChoiceKind::Choice:
            return "Choice";
        case ChoiceKind::TimedChoice:
            return "TimedChoice";
        case ChoiceKind::BuyChoice:
            return "BuyChoice";
        case ChoiceKind::InputRequestNumber:
            return "InputRequestNumber";
        case ChoiceKind::InputRequestText:
            return "InputRequestText";
        case ChoiceKind::MinigameDiceData:
            return "MinigameDiceData";
        case ChoiceKind::EndOfTheStory:
            return "EndOfTheStory";
    }
    // Reached only by a value outside the enumeration. Without a default case, compilers can warn
    // when a new kind is left out.
    return "Choice";
}

}  // namespace bivio
