// The badges the reader has earned, in the order earned, no two with the same id. Read by
// id as an entity of the rules (1 earned, 0 not); badges change only through Add.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Badge.h"
#include "model/IGetSet.h"

namespace bivio {

class BadgeList : public IGetSet {
  public:
    // The save loader replaces the list as a whole.
    std::vector<std::shared_ptr<Badge>> Badges;

    std::int32_t Get(const std::string& id) override;
    // Always throws EntityError "Not used".
    void Set(const std::string& id, std::int32_t val) override;
    // Appends the badge unless one with its id is held; true when it was new.
    bool Add(std::shared_ptr<Badge> badge);

    std::shared_ptr<BadgeList> Clone() const;
    // "*** Badges ***", then "Badge ID - TEXT" per badge.
    void ToConsole() const;
};

}  // namespace bivio
