/*
 * Sends the constructor's value through the same setter as later changes, which stores it before
 * listeners are told.
 */
#include "model/CharacterStat.h"

namespace bivio {

CharacterStat::CharacterStat(std::string name, std::int32_t value, bool hasRank)
    : name(std::move(name)) {
    SetValue(value);
    this->hasRank = hasRank;
}

void CharacterStat::SetValue(std::int32_t v) {
    value = v;
    if (OnChange.HasSubscribers()) OnChange.Invoke(*this);
}

}  // namespace bivio
