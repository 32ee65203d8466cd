#include "model/Page.h"

namespace bivio {

std::atomic<std::int32_t> Page::id{0};

// Only uniqueness matters, not an order between threads.
Page::Page() : Id(id.fetch_add(1, std::memory_order_relaxed)) {}

bool Page::IsEmpty() const {
    return Text.empty() && CharacterId.empty() && CharacterCommands.empty() && Choices.empty() &&
           PageModifiers.empty() && !PixUp && !PixDown;
}

std::int32_t Page::PeekNextId() {
    return id.load(std::memory_order_relaxed);
}

}  // namespace bivio
