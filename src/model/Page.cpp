#include "model/Page.h"

namespace bivio {

std::int32_t Page::id = 0;

Page::Page() : Id(id++) {}

bool Page::IsEmpty() const {
    return Text.empty() && CharacterId.empty() && CharacterCommands.empty() && Choices.empty() &&
           PageModifiers.empty() && !PixUp && !PixDown;
}

std::int32_t Page::PeekNextId() {
    return id;
}

}  // namespace bivio
