// The copies of the play state taken at every paragraph reached, oldest first, so the reader
// can step back and a game can be saved whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/GameStatus.h"
#include "model/GameStatusSerializable.h"

namespace bivio {

class History {
  public:
    void Clear() {
        gameStatusList.clear();
        ids.clear();
    }
    // Appends a clone: later changes to `gs` never reach the history.
    void Add(const GameStatus& gs) { Push(gs.Clone()); }
    // Appends a copy made already.
    void Push(GameStatus copy);
    void Replace(const GameStatus& gameStatus);
    // Takes the last entry out and hands it over. Throws std::out_of_range when empty.
    GameStatus Pop();

    // The records of the newest Limits::MAX_HISTORY entries, oldest first: a longer reading
    // saves its last paragraphs, so that what is saved can always be loaded.
    std::vector<GameStatusSerializable> Serialize() const;
    // Appends the state of every record in order (it does not clear first). When a record
    // fails, the ones before it stay and the failure goes on to the caller.
    void Deserialize(const std::vector<GameStatusSerializable>& list,
                     const CharacterSource& getCopyOfCharacter);

    std::size_t Count() const { return gameStatusList.size(); }
    const std::vector<GameStatus>& Entries() const { return gameStatusList; }
    // What names entry `i` for good: an entry is never changed while it is in a history, and
    // no other entry of any history in the run gets its id. Ids grow along a history, so a
    // writer of saves can tell which entries it wrote before are still there.
    std::uint64_t Id(std::size_t i) const { return ids[i]; }

  private:
    std::vector<GameStatus> gameStatusList;
    std::vector<std::uint64_t> ids;
};

}  // namespace bivio
