#include "model/History.h"

#include <stdexcept>

namespace bivio {

void History::Replace(const GameStatus& gameStatus) {
    // Clone before clearing: `gameStatus` may be an entry of this history.
    GameStatus copy = gameStatus.Clone();
    gameStatusList.clear();
    gameStatusList.push_back(std::move(copy));
}

GameStatus History::Pop() {
    if (gameStatusList.empty()) throw std::out_of_range("Pop on an empty history");
    GameStatus last = std::move(gameStatusList.back());
    gameStatusList.pop_back();
    return last;
}

std::vector<GameStatusSerializable> History::Serialize() const {
    std::vector<GameStatusSerializable> list;
    list.reserve(gameStatusList.size());
    for (const GameStatus& gs : gameStatusList) list.push_back(gs.Serialize());
    return list;
}

void History::Deserialize(const std::vector<GameStatusSerializable>& list,
                          const CharacterSource& getCopyOfCharacter) {
    for (const GameStatusSerializable& record : list)
        gameStatusList.push_back(record.Deserialize(getCopyOfCharacter));
}

}  // namespace bivio
