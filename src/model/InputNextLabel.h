// Routes the answer of a number prompt to its next label.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/InputRequestNumber.h"

namespace bivio {

class InputNextLabel {
  public:
    // The answer as a signed 32-bit decimal (surrounding white space and one sign allowed);
    // an absent text gives 0; anything else logs an error and gives -1.
    static std::int32_t Parse(std::optional<std::string_view> str);

    // The label of the first router that takes the number, else the default label.
    static std::string Execute(std::optional<std::string_view> inputStr,
                               const InputRequestNumber& inputRequestNumber);
};

}  // namespace bivio
