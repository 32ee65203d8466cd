// One game of one book, made in one place, alike for the player's screens, the headless
// tests and the benchmarks: the book's description and characters read once, the game
// manager, its book controller, and the ports they draw and ask through.
#pragma once

#include <memory>

#include "script/TextResources.h"
#include "session/GameManager.h"

namespace bivio {

class Element;
class IBookPopups;
class IBookView;
class ICharacterFooter;
class IHeaderController;
class IReaderMessage;
class IScreenManager;

// The screens a game draws on and asks through. The view and the popups are needed; the
// rest may be absent (a headless game).
struct GamePorts {
    IBookView* view = nullptr;
    IBookPopups* popups = nullptr;
    IHeaderController* header = nullptr;
    ICharacterFooter* footer = nullptr;
    IScreenManager* screens = nullptr;
    IReaderMessage* message = nullptr;
};

namespace GameSession {

// Reads "Book/Meta" and "Book/Personaggi" from `texts` (a file that cannot be read is logged
// and kept as the game manager's LoadError, told to the reader at start-up; the game runs
// with what could be read), then adds the game manager to `root` with its book controller
// over the ports. The chapter is read at every game start.
GameManager& Build(Element& root, std::shared_ptr<ITextResources> texts, const GamePorts& ports);

}  // namespace GameSession

}  // namespace bivio
