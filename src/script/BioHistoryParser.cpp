/*
 * Collects a biography story from the reader's lines and stores it in the character's biography.
 * The caller must have consumed the opening line, or it would become story text.
 */
#include "script/BioHistoryParser.h"

#include <string>

#include "script/BioParser.h"
#include "script/ScriptError.h"

namespace bivio {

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
    CharacterBio& bio = BioParser::BioOf(*character);
    // Starts from the existing story, so a second block continues it. Working on a copy leaves the
    // old story unchanged if the end line never comes.
    std::string story = bio.History.value_or("");
    std::string_view line;
    while (reader.Next(line)) {
        // Tested before appending, which keeps the end line out.
        if (IsCharBioHistoryEnd(line)) {
            bio.History = std::move(story);
            return;
        }
        story.append(line);
        story += '\n';
    }
    throw ScriptError("blocco \"@bio storia inizio\" senza \"@bio storia fine\"");
}

}  // namespace bivio
