/*
 * Looks statistics up by name and copies or logs a character. Get and Set both go through Find, so
 * an unknown name throws before any value is touched.
 */
#include "model/Character.h"

#include "base/Log.h"

namespace bivio {

CharacterStat& Character::Find(const std::string& statName) const {
    for (const auto& stat : Stats)
        if (stat && stat->Name() == statName) return *stat;
    Log::Error("characterStat is null, you were looking for " + statName);
    // Logs the names that do exist, so that a misspelt one can be spotted beside them.
    for (const auto& stat : Stats)
        if (stat) Log::Error("this model has only " + stat->Name());
    throw EntityError("error in stat");
}

std::int32_t Character::Get(const std::string& statName) {
    return Find(statName).Value();
}

void Character::Set(const std::string& statName, std::int32_t val) {
    Find(statName).SetValue(val);
}

std::shared_ptr<Character> Character::Clone() const {
    auto copy = std::make_shared<Character>(id);
    copy->CharacterBio = CharacterBio;
    copy->Stats.reserve(Stats.size());
    // Statistics cannot be copied, so each is rebuilt from its name, value and flag. Empty entries
    // are dropped, so the copy may hold fewer.
    for (const auto& stat : Stats)
        if (stat)
            copy->Stats.push_back(
                std::make_shared<CharacterStat>(stat->Name(), stat->Value(), stat->HasRank()));
    return copy;
}

void Character::ToConsole() const {
    Log::Info("*** Character ***");
    Log::Info("Id: " + id);
    for (const auto& stat : Stats)
        if (stat) Log::Info("stat {} - {}", stat->Name(), stat->Value());
}

}  // namespace bivio
