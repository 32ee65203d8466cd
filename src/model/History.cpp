/*
 * Keeps past play states as a stack, newest at the back, with a parallel list of ids. Push and Pop
 * change both lists together, so position i in one always matches position i in the other.
 */
#include "model/History.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "model/Limits.h"

namespace bivio {

namespace {
// Shared by all histories, so an id is not reused after a Pop or in another history; the first is
// 1.
std::atomic<std::uint64_t> lastId{0};
}

void History::Push(GameStatus copy) {
    gameStatusList.push_back(std::move(copy));
    ids.push_back(++lastId);
}

void History::Replace(const GameStatus& gameStatus) {
    // Clone before clearing: `gameStatus` may be an entry of this history.
    GameStatus copy = gameStatus.Clone();
    Clear();
    Push(std::move(copy));
}

GameStatus History::Pop() {
    if (gameStatusList.empty()) throw std::out_of_range("Pop on an empty history");
    GameStatus last = std::move(gameStatusList.back());
    gameStatusList.pop_back();
    ids.pop_back();
    return last;
}

std::vector<GameStatusSerializable> History::Serialize() const {
    const std::size_t kept = std::min(gameStatusList.size(), Limits::MAX_HISTORY);
    std::vector<GameStatusSerializable> list;
    list.reserve(kept);
    // Saves the newest states, oldest of them first: with five held and a limit of three, it
    // starts at index 2.
    for (auto it = gameStatusList.end() - static_cast<std::ptrdiff_t>(kept);
         it != gameStatusList.end(); ++it)
        list.push_back(it->Serialize());
    return list;
}

void History::Deserialize(const std::vector<GameStatusSerializable>& list,
                          const CharacterSource& getCopyOfCharacter) {
    // Appends to what is already held. If a record throws, the ones before it remain.
    for (const GameStatusSerializable& record : list) Push(record.Deserialize(getCopyOfCharacter));
}

}  // namespace bivio
