/*
 * Loads the three book files into memory and hands them out by name. ReadBookFolder fills the map
 * and LoadText answers from it, so later readers no longer touch the folder. The first file that
 * fails ends the reading with an UnreadableBook.
 */
#include "app/BookFolder.h"

#include "model/Limits.h"
#include "script/ChapterParser.h"
#include "script/CharacterParser.h"
#include "script/MetaParser.h"
#include "script/ScriptError.h"
#include "services/Resources.h"

namespace bivio {

std::optional<std::string> BookTexts::LoadText(const std::string& path) {
    auto it = texts.find(path);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

BookTexts ReadBookFolder(const std::filesystem::path& dir) {
    BookTexts texts;
    for (std::string_view file :
         {ChapterParser::FILE_NAME, CharacterParser::FILE_NAME, MetaParser::FILE_NAME}) {
        const std::filesystem::path path = dir / std::string(file);
        std::optional<std::string> text;
        try {
            text = BookFileText(Resources::ReadTextFile(path, Limits::MAX_SCRIPT_BYTES, dir));
        } catch (const ScriptError& e) {
            throw UnreadableBook{e.Diagnostic()};
        }
        if (!text)
            throw UnreadableBook{std::string(file) + ": error: Il file non è stato trovato!"};
        const std::string name(file);
        // The key is the name up to its last dot: Capitolo.txt is stored as "Book/Capitolo".
        texts.texts["Book/" + name.substr(0, name.rfind('.'))] = std::move(*text);
    }
    return texts;
}

}  // namespace bivio
