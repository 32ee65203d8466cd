// One named statistic of a character (strength, life…): a signed 32-bit value, whether the
// score screen lists it, and a change notification the footer listens to.
#pragma once

#include <cstdint>
#include <string>

#include "base/Event.h"

namespace bivio {

class CharacterStat {
  public:
    CharacterStat() = default;
    // Sets the name, then the value through its setter (nobody listens yet), then the flag.
    CharacterStat(std::string name, std::int32_t value, bool hasRank);
    CharacterStat(const CharacterStat&) = delete;
    CharacterStat& operator=(const CharacterStat&) = delete;

    // Raised after every assignment of the value, also when it does not change.
    Event<CharacterStat&> OnChange;

    bool HasRank() const { return hasRank; }
    void SetHasRank(bool value) { hasRank = value; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    std::int32_t Value() const { return value; }
    void SetValue(std::int32_t v);

  private:
    bool hasRank = false;
    std::string name;
    std::int32_t value = 0;
};

}  // namespace bivio
