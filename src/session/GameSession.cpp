/*
 * Assembles a game on an element. The description and the characters are read first, then the game
 * manager is added and handed the load problems, a book controller and the ports. Each reading
 * runs in a wrapper that turns an exception into text, so a broken file leaves the game with what
 * was parsed instead of stopping the build.
 */
#include "session/GameSession.h"

#include "base/Log.h"
#include "engine/Element.h"
#include "script/CharacterController.h"
#include "script/MetaController.h"
#include "script/ScriptError.h"
#include "session/BookController.h"

namespace bivio::GameSession {

namespace {

// Runs a reading; a failure is logged in full and added to `problems` in the reader's
// words ("Meta.txt, riga 3: …", "manca il file Personaggi.txt").
template <class F>
void Read(F&& reading, std::string& problems, const char* what) {
    std::string detail, forReader;
    try {
        reading();
        return;
    } catch (const ScriptError& e) {
        detail = e.Diagnostic();
        // An error with no known place is told by its message alone, so the reader never sees a
        // line that starts with a bare colon.
        const std::string at = GameManager::Where(e);
        forReader = at.empty() ? e.Message() : at + ": " + e.Message();
    } catch (const std::exception& e) {
        detail = e.what();
        forReader = GameManager::Where(e);
        if (forReader.empty()) forReader = detail;
    }
    Log::Report(fmt::format("The {} of the book cannot be read: {}", what, detail));
    // The newline goes only between entries: two failures give two lines, and the text stays empty
    // when both readings succeed, which Build takes as no error.
    problems += (problems.empty() ? "" : "\n") + forReader;
}

// The description and the characters, each as much as could be read.
BookData ReadDescription(const std::shared_ptr<ITextResources>& texts, std::string& problems) {
    MetaController meta(texts);
    CharacterController characters(texts);
    // Two separate readings, so that a failure in the description does not keep the characters
    // from being read.
    Read([&] { meta.Init(); }, problems, "description");
    Read([&] { characters.InitCharacterDictionary(characters.CharacterFilePath()); }, problems,
         "characters");
    BookData book;
    book.Meta = std::make_shared<const Meta>(std::move(meta.Meta));
    book.Characters = std::make_shared<const CharacterMap>(characters.Characters());
    return book;
}

}  // namespace

GameManager& Build(Element& root, std::shared_ptr<ITextResources> texts, const GamePorts& ports) {
    std::string problems;
    BookData book = ReadDescription(texts, problems);

    auto* game = root.AddComponent<GameManager>();
    if (!problems.empty()) game->SetLoadError(problems);
    // `texts` and `book` are moved away here, so the reading has to come before. The view and the
    // popups are dereferenced untested and must be set.
    game->SetBookController(std::make_unique<BookController>(*game, *ports.view, *ports.popups,
                                                             std::move(texts), std::move(book)));
    if (ports.header) game->Register(*ports.header);
    if (ports.footer) game->Register(*ports.footer);
    game->SetScreens(ports.screens);
    game->SetReaderMessage(ports.message);
    return *game;
}

}  // namespace bivio::GameSession
