// The popup that announces a badge the reader has just earned. The screens implement it.
#pragma once

#include <cstdint>
#include <string>

namespace bivio {

class IBadgeEarned {
  public:
    virtual ~IBadgeEarned() = default;
    // `value` is passed on for completeness; the popup does not show it.
    virtual void Render(const std::string& id, const std::string& text, std::int32_t value,
                        const std::string& description) = 0;
};

}  // namespace bivio
