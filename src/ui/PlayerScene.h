// The long-lived objects of the player, made in the order they rely on: the templates, the
// sound service, the remote settings and the news banner, the reader's messages, the screen
// manager with its five screens, and then the game session over the book screen's view,
// popups, header and footer. The game
// manager's start-up routine then shows the splash and the cover from the first frame.
#pragma once

namespace bivio {

class Engine;
class GameManager;
class UIManager;
class ReaderMessage;

struct PlayerScene {
    GameManager* game = nullptr;
    UIManager* screens = nullptr;
    ReaderMessage* message = nullptr;

    static PlayerScene Build(Engine& engine);
};

}  // namespace bivio
