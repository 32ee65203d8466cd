/*
 * Matches a biography line and stores its trimmed value in the field its keyword selects, creating
 * the character's biography on first need.
 */
#include "script/BioParser.h"

#include <optional>
#include <string>

#include "base/Utf8.h"

namespace bivio {

const Regex& BioParser::reCharBio() {
    // Built on the first call and then reused, so it is ready even during another file's static
    // initialization.
    static const Regex re(R"(@bio\s*(nome|nick|classe|motto|anni|sesso|altezza|peso)\s*(.*))",
                          Regex::IgnoreCase);
    return re;
}

bool BioParser::IsCharBio(std::string_view line) {
    return reCharBio().IsMatch(line);
}

CharacterBio& BioParser::BioOf(Character& character) {
    if (!character.CharacterBio) character.CharacterBio = std::make_shared<CharacterBio>();
    return *character.CharacterBio;
}

void BioParser::AddCharacterBio(std::string_view line, Character* character) {
    if (!character) return;
    auto m = reCharBio().Match(line);
    if (!m) return;
    // Reached only after a match, so other lines never leave an empty biography behind.
    CharacterBio& bio = BioOf(*character);
    // The pattern ignores case, so "NOME" must become "nome" to equal a literal below; a word
    // equal to none goes to Weight.
    const std::string field = Utf8::ToLower(m->Group(1));
    std::optional<std::string>* target = field == "nome"      ? &bio.Name
                                         : field == "nick"    ? &bio.Nick
                                         : field == "classe"  ? &bio.Job
                                         : field == "motto"   ? &bio.Motto
                                         : field == "anni"    ? &bio.Age
                                         : field == "sesso"   ? &bio.Sex
                                         : field == "altezza" ? &bio.Height
                                                              : &bio.Weight;
    *target = std::string(Utf8::Trim(m->Group(2)));
}

}  // namespace bivio
