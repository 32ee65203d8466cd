/*
 * Holds the earned badges without nulls or repeated ids when filled through Add, and answers as an
 * entity whose properties are badge ids, 1 when earned and 0 when not.
 */
#include "model/BadgeList.h"

#include "base/Log.h"

namespace bivio {

std::int32_t BadgeList::Get(const std::string& id) {
    for (const auto& b : Badges)
        if (b && b->Id == id) return 1;
    return 0;
}

void BadgeList::Set(const std::string&, std::int32_t) {
    throw EntityError("Not used");
}

bool BadgeList::Add(std::shared_ptr<Badge> badge) {
    // A repeated id keeps the first badge.
    if (!badge || Get(badge->Id) == 1) return false;
    Badges.push_back(std::move(badge));
    return true;
}

std::shared_ptr<BadgeList> BadgeList::Clone() const {
    // Badges are cloned too, so the copies share nothing.
    auto copy = std::make_shared<BadgeList>();
    for (const auto& b : Badges)
        if (b) copy->Add(b->Clone());
    return copy;
}

void BadgeList::ToConsole() const {
    Log::Info("*** Badges ***");
    for (const auto& b : Badges)
        if (b) Log::Info("Badge " + b->Id + " - " + b->Text);
}

}  // namespace bivio
