// Where the game manager is in the life of a game: before the first start, while a game is
// being started, while it is played, and after an ending until the next start.
#pragma once

#include <string_view>

namespace bivio {

enum class GameState { INIT = 0, STARTING = 1, STARTED = 2, FINISHED = 3 };

constexpr std::string_view GameStateName(GameState state) {
    switch (state) {
        case GameState::INIT:
            return "INIT";
        case GameState::STARTING:
            return "STARTING";
        case GameState::STARTED:
            return "STARTED";
        case GameState::FINISHED:
            return "FINISHED";
    }
    return "";
}

}  // namespace bivio
