// The reader's playable character: an id, ordered named statistics and an optional
// biography. Read and written by statistic name as an entity of the rules.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/CharacterBio.h"
#include "model/CharacterStat.h"
#include "model/IGetSet.h"

namespace bivio {

class Character : public IGetSet {
  public:
    explicit Character(std::string Id) : id(std::move(Id)) {}
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // In the order the characters file declares them; the save loader replaces the list.
    std::vector<std::shared_ptr<CharacterStat>> Stats;
    // Absent until the characters file gives a biography line; shared between clones
    // (nothing changes a biography once the file is read).
    std::shared_ptr<bivio::CharacterBio> CharacterBio;

    const std::string& Id() const { return id; }

    // The first statistic with exactly this name (case-sensitive). A name the character
    // lacks logs the lookup lines and throws EntityError "error in stat"; nothing changes.
    std::int32_t Get(const std::string& statName) override;
    void Set(const std::string& statName, std::int32_t val) override;

    // Same id, the same biography object, fresh statistics with no listeners.
    std::shared_ptr<Character> Clone() const;

    // "*** Character ***", "Id: …", then "stat NAME - VALUE" per statistic (not the bio).
    void ToConsole() const;

  private:
    CharacterStat& Find(const std::string& statName) const;
    std::string id;
};

}  // namespace bivio
