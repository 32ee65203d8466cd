/*
 * Turns the characters text into a map of finished characters in one pass over its lines. The line
 * tests run in a fixed order and the first that fits decides the action. A start line makes the
 * current character, the following lines fill it in through its pointer, and the end line puts it
 * in the map. A character with no end line is therefore absent from the result.
 */
#include "script/CharacterParser.h"

#include "base/Debugger.h"
#include "base/Log.h"
#include "script/CharacterParserHelper.h"
#include "script/LineReader.h"
#include "script/ScriptError.h"

namespace bivio {

namespace {

void Trace(const char* prefix, std::string_view line) {
    if (Debugger::On(&Debugger::CHARACTER_LOG)) Log::Info(std::string(prefix) + std::string(line));
}

// Messages added after the reading (by the checks) must not inherit its last line.
struct LineScope {
    bivio::Validator* validator;
    // Runs on return and on a throw alike.
    ~LineScope() {
        if (validator) validator->SetCurrentLine(0);
    }
};

}  // namespace

CharacterMap CharacterParser::Parse(std::string_view characterText,
                                    std::shared_ptr<bivio::Validator> _validator) {
    return Parse(characterText, ReadContext{std::move(_validator), FILE_NAME});
}

CharacterMap CharacterParser::Parse(std::string_view characterText, const ReadContext& context) {
    using H = CharacterParserHelper;
    const std::string_view file = context.file.empty() ? FILE_NAME : context.file;
    bivio::Validator* validator = context.Messages();
    LineScope scope{validator};
    CharacterMap characters;
    std::shared_ptr<Character> current;
    LineReader reader(characterText, file, {}, validator);
    std::string_view line;
    while (reader.Next(line)) {
        int number = reader.LineNumber();
        if (validator) validator->SetCurrentLine(number);
        try {
            if (H::IsComment(line)) {
                Trace("Comment ", line);
            } else if (H::IsCharStart(line)) {
                Trace("Character Start ", line);
                current = H::CreateCharacter(line);
            } else if (H::IsCharBio(line)) {
                Trace("Character Bio ", line);
                H::AddCharacterBio(line, current.get());
            } else if (H::IsCharBioHistoryStart(line)) {
                Trace("Character Bio History ", line);
                // Takes the block's lines from the same reader, so the loop resumes after its end
                // line.
                H::AddCharacterBioHistory(reader, current.get());
            } else if (H::IsCharStat(line)) {
                Trace("Character Stat ", line);
                H::AddCharacterStat(line, current.get());
            } else if (H::IsCharEnd(line)) {
                Trace("Character End ", line);
                if (!current)
                    throw ScriptError(
                        "\"@personaggio fine\" prima di ogni \"@personaggio inizio\"");
                // The id is checked only here, so a duplicate is reported at its end line, not its
                // start.
                if (!characters.insert(current->Id(), current))
                    throw ScriptError("il personaggio " + current->Id() + " è già definito");
            } else if (!line.empty() && validator) {
                validator->AddWarning("Questa linea non è stata riconosciuta " + std::string(line));
            }
        } catch (const ScriptError& e) {
            // A story block without its end is reported at its start line; a failure that
            // knows its place already (a story line too long) keeps it.
            if (!e.File().empty()) throw;
            throw e.At(std::string(file), number, std::string(line));
        }
    }
    return characters;
}

}  // namespace bivio
