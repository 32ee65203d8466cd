// The long-lived objects of the player, made in the order they rely on: the templates, the
// sound service, the game manager with its way to the screens, the reader's messages, and the
// screen manager, which makes the five screens (the book screen reads the description and
// the characters when it is made, and registers with the game manager). The game manager's
// start-up routine then shows the splash and the cover from the first frame.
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
