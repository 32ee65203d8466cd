/*
 * Recognises the lines of a character's description and writes what they say into a Character. The
 * tests only look at the line, while the bio and statistic actions match their pattern again to
 * take its groups and leave the character alone if it does not fit. The story is the one action
 * that spans lines, so it pulls them from the caller's reader. Nothing is kept between calls
 * except the compiled patterns; the character being filled belongs to the caller.
 */
#include "script/CharacterLineParsers.h"

#include <string>

#include "script/Numbers.h"
#include "script/ScriptError.h"
#include "script/TextHelpers.h"

namespace bivio {
namespace {

// Creates the bio on first need, so a character without bio or story lines keeps a null
// CharacterBio.
CharacterBio& BioOf(Character& c) {
    if (!c.CharacterBio) c.CharacterBio = std::make_shared<CharacterBio>();
    return *c.CharacterBio;
}

}  // namespace

const Regex& StartParser::reCharStart() {
    static const Regex re(R"(^\s*@personaggio\s*inizio\s*(\w+)\s*$)", Regex::IgnoreCase);
    return re;
}
bool StartParser::IsCharStart(std::string_view line) {
    return reCharStart().IsMatch(line);
}
std::shared_ptr<Character> StartParser::CreateCharacter(std::string_view line) {
    auto m = reCharStart().Match(line);
    // A line that does not match still gives a character, with an empty id, so test with
    // IsCharStart first.
    return std::make_shared<Character>(m ? ToLower(m->Group(1)) : std::string());
}

const Regex& EndParser::reCharEnd() {
    static const Regex re(R"(^\s*@personaggio\s*fine\s*(\w+)\s*$)", Regex::IgnoreCase);
    return re;
}
bool EndParser::IsCharEnd(std::string_view line) {
    return reCharEnd().IsMatch(line);
}

const Regex& BioParser::reCharBio() {
    // Not anchored, so the command may stand anywhere in the line. "storia" is not among the
    // fields, which leaves the story's start line to BioHistoryParser.
    static const Regex re(R"(@bio\s*(nome|nick|classe|motto|anni|sesso|altezza|peso)\s*(.*))",
                          Regex::IgnoreCase);
    return re;
}
bool BioParser::IsCharBio(std::string_view line) {
    return reCharBio().IsMatch(line);
}
void BioParser::AddCharacterBio(std::string_view line, Character* character) {
    if (!character) return;
    auto m = reCharBio().Match(line);
    if (!m) return;
    CharacterBio& bio = BioOf(*character);
    // The pattern ignores case but the comparisons below do not: "@bio ALTEZZA 180 cm" gives field
    // "altezza" and value "180 cm".
    std::string field = ToLower(m->Group(1));
    std::string value(Trim(m->Group(2)));
    if (field == "nome")
        bio.Name = value;
    else if (field == "nick")
        bio.Nick = value;
    else if (field == "classe")
        bio.Job = value;
    else if (field == "motto")
        bio.Motto = value;
    else if (field == "anni")
        bio.Age = value;
    else if (field == "sesso")
        bio.Sex = value;
    else if (field == "altezza")
        bio.Height = value;
    else if (field == "peso")
        bio.Weight = value;
}

const Regex& BioHistoryParser::reCharBioHistoryStart() {
    static const Regex re(R"(@bio\s*storia\s*inizio)", Regex::IgnoreCase);
    return re;
}
const Regex& BioHistoryParser::reCharBioHistoryEnd() {
    static const Regex re(R"(@bio\s*storia\s*fine)", Regex::IgnoreCase);
    return re;
}
bool BioHistoryParser::IsCharBioHistoryStart(std::string_view line) {
    return reCharBioHistoryStart().IsMatch(line);
}
bool BioHistoryParser::IsCharBioHistoryEnd(std::string_view line) {
    return reCharBioHistoryEnd().IsMatch(line);
}
void BioHistoryParser::AddCharacterBioHistory(LineReader& reader, Character* character) {
    if (!character) return;
    CharacterBio& bio = BioOf(*character);
    // Starts from the story already stored, so a second block continues the first instead of
    // replacing it.
    std::string story = bio.History.value_or("");
    std::string_view line;
    while (reader.Next(line)) {
        if (IsCharBioHistoryEnd(line)) {
            // The story is stored only once the end line is seen; if the text runs out first,
            // History keeps its former value.
            bio.History = std::move(story);
            return;
        }
        // Each line gets its own newline, the last one too: "a" and "b" become "a\nb\n".
        story.append(line);
        story += '\n';
    }
    throw ScriptError("blocco \"@bio storia inizio\" senza \"@bio storia fine\"");
}

const Regex& CharacteristicParser::reCharStat() {
    // The blank before the number matters, since \w also takes digits: "Forza 12" reads as "Forza"
    // and 12, but "Forza12" as "Forza1" and 2.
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
    // The pattern also accepts "RANK", so this exact comparison is what limits the flag to lower
    // case.
    character->Stats.push_back(
        std::make_shared<CharacterStat>(m->GroupStr(1), value, m->Group(3) == RANK));
}

}  // namespace bivio
