// Routes the answer of a text prompt to its next label.
#pragma once

#include <string>

#include "model/InputRequestText.h"

namespace bivio {

class InputTextNextLabel {
  public:
    // The label of the first router that takes the text as entered, else the default label.
    static std::string Execute(const std::string& inputStr,
                               const InputRequestText& inputRequestText);
};

}  // namespace bivio
