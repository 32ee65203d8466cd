// The copies of the play state taken at every paragraph reached, oldest first, so the reader
// can step back and a game can be saved whole. It keeps the newest Limits::MAX_HISTORY
// copies: beyond them the oldest is dropped, so the saved history can always be loaded.
#pragma once

#include <cstddef>
#include <vector>

#include "model/GameStatus.h"
#include "model/GameStatusSerializable.h"

namespace bivio {

class History {
  public:
    void Clear() { gameStatusList.clear(); }
    // Appends a clone (later changes to `gs` never reach the history), dropping the oldest
    // entry when the history is full.
    void Add(const GameStatus& gs);
    void Replace(const GameStatus& gameStatus);
    // Takes the last entry out and hands it over. Throws std::out_of_range when empty.
    GameStatus Pop();

    std::vector<GameStatusSerializable> Serialize() const;
    // Appends the state of every record in order (it does not clear first). When a record
    // fails, the ones before it stay and the failure goes on to the caller.
    void Deserialize(const std::vector<GameStatusSerializable>& list,
                     const CharacterSource& getCopyOfCharacter);

    std::size_t Count() const { return gameStatusList.size(); }
    const std::vector<GameStatus>& Entries() const { return gameStatusList; }

  private:
    std::vector<GameStatus> gameStatusList;
};

}  // namespace bivio
