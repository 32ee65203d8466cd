// A picture of a paragraph: above or below the text, by its name (lower case).
#pragma once

#include <string>

#include "model/Enums.h"

namespace bivio {

class Pix {
  public:
    Pix(bivio::PixPos position, std::string name) : PixPos(position), Name(std::move(name)) {}
    bivio::PixPos PixPos;
    std::string Name;
    bool operator==(const Pix&) const = default;
};

}  // namespace bivio
