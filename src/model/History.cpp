#include "model/History.h"

#include <stdexcept>

#include "model/Limits.h"

namespace bivio {

namespace {

// A long reading keeps its newest states: dropping one is a cheap move of the others.
void KeepNewest(std::vector<GameStatus>& list) {
    if (list.size() > Limits::MAX_HISTORY)
        list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(Limits::MAX_HISTORY));
}

}  // namespace

void History::Add(const GameStatus& gs) {
    gameStatusList.push_back(gs.Clone());
    KeepNewest(gameStatusList);
}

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
    for (const GameStatusSerializable& record : list) {
        gameStatusList.push_back(record.Deserialize(getCopyOfCharacter));
        KeepNewest(gameStatusList);
    }
}

}  // namespace bivio
