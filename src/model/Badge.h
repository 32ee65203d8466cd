// A badge the reader can earn: id (trimmed, lower case), title, points and description.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace bivio {

class Badge {
  public:
    Badge() = default;
    Badge(std::string id, std::string text, std::int32_t value, std::string description)
        : Id(std::move(id)),
          Text(std::move(text)),
          Value(value),
          Description(std::move(description)) {}

    std::string Id;
    std::string Text;
    std::int32_t Value = 0;
    std::string Description;

    std::shared_ptr<Badge> Clone() const { return std::make_shared<Badge>(*this); }
    bool operator==(const Badge&) const = default;
};

// A (value, name) pair for the score screen's lists.
struct Couple {
    Couple(std::int32_t val, std::string name) : Value(val), Name(std::move(name)) {}
    std::int32_t Value;
    std::string Name;
    bool operator==(const Couple&) const = default;
};

}  // namespace bivio
