#include "script/CharacteristicParser.h"

#include <memory>
#include <string>

#include "script/Numbers.h"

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
    std::int32_t value = ReadInt32(m->Group(2));
    character->Stats.push_back(
        std::make_shared<CharacterStat>(m->GroupStr(1), value, m->Group(3) == RANK));
}

}  // namespace bivio
