/*
 * Reads a statistic line into a new entry at the end of the character's list, within a limit per
 * character. Both checks that can throw come before the append, so a failed line leaves the list
 * as it was. A name already in the list is not looked for.
 */
#include "script/CharacteristicParser.h"

#include <memory>
#include <string>

#include "model/Limits.h"
#include "script/Numbers.h"
#include "script/ScriptError.h"

namespace bivio {

const Regex& CharacteristicParser::reCharStat() {
    static const Regex re(R"(@caratteristica\s*(\w+)\s*([+-]?\d+)\s*()" + std::string(RANK) + ")?",
                          Regex::IgnoreCase);
    return re;
}

bool CharacteristicParser::IsCharStat(std::string_view line) {
    return reCharStat().IsMatch(line);
}

void CharacteristicParser::AddCharacterStat(std::string_view line, Character* character) {
    if (!character) return;
    auto m = reCharStat().Match(line);
    if (!m) return;
    // Tested before the append, so the list can reach the limit but not pass it. A full list is
    // reported even if the number would not fit either.
    if (character->Stats.size() >= Limits::MAX_STATS_PER_CHARACTER)
        throw ScriptError("Troppe caratteristiche per il personaggio " + character->Id() +
                          " (il massimo è " + std::to_string(Limits::MAX_STATS_PER_CHARACTER) +
                          "): toglierne qualcuna");
    std::int32_t value = ReadInt32(m->Group(2));
    character->Stats.push_back(
        std::make_shared<CharacterStat>(m->GroupStr(1), value, m->Group(3) == RANK));
}

}  // namespace bivio
