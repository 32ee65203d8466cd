// One row of the book's rank table: the name shown to the reader and the highest total
// score that still earns it.
#pragma once

#include <cstdint>
#include <string>

namespace bivio {

struct Rank {
    Rank(std::string name, std::int32_t val) : Name(std::move(name)), Value(val) {}
    std::string Name;
    std::int32_t Value;
    bool operator==(const Rank&) const = default;
};

}  // namespace bivio
