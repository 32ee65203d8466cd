#include "script/CharacterParser.h"

#include "platform/Debugger.h"
#include "platform/Log.h"
#include "script/CharacterParserHelper.h"
#include "script/LineReader.h"
#include "script/ScriptError.h"

namespace bivio {

std::shared_ptr<bivio::Validator> CharacterParser::Validator;

namespace {

void Trace(const char* prefix, std::string_view line) {
    if (Debugger::On(&Debugger::CHARACTER_LOG)) Log::Info(std::string(prefix) + std::string(line));
}

// Messages added after the reading (by the checks) must not inherit its last line.
struct LineScope {
    bivio::Validator* validator;
    ~LineScope() {
        if (validator) validator->SetCurrentLine(0);
    }
};

}  // namespace

CharacterMap CharacterParser::Parse(std::string_view characterText,
                                    std::shared_ptr<bivio::Validator> _validator) {
    using H = CharacterParserHelper;
    Validator = _validator;
    LineScope scope{_validator.get()};
    CharacterMap characters;
    std::shared_ptr<Character> current;
    LineReader reader(characterText, FILE_NAME);
    std::string_view line;
    while (reader.Next(line)) {
        int number = reader.LineNumber();
        if (_validator) _validator->SetCurrentLine(number);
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
                H::AddCharacterBioHistory(reader, current.get());
            } else if (H::IsCharStat(line)) {
                Trace("Character Stat ", line);
                H::AddCharacterStat(line, current.get());
            } else if (H::IsCharEnd(line)) {
                Trace("Character End ", line);
                if (!current)
                    throw ScriptError(
                        "\"@personaggio fine\" prima di ogni \"@personaggio inizio\"");
                if (!characters.insert(current->Id(), current))
                    throw ScriptError("il personaggio " + current->Id() + " è già definito");
            } else if (!line.empty() && _validator) {
                _validator->AddWarning("Questa linea non è stata riconosciuta " +
                                       std::string(line));
            }
        } catch (const ScriptError& e) {
            // A story block without its end is reported at its start line; a failure that
            // knows its place already (a story line too long) keeps it.
            if (!e.File().empty()) throw;
            throw e.At(std::string(FILE_NAME), number, std::string(line));
        }
    }
    return characters;
}

}  // namespace bivio
