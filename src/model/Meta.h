// What the book description file says about the book as a whole: title, author,
// illustrator, composer, starting inventory, whether the reader may step back, rank table.
// Absent members are those the file has no line for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/Inventory.h"
#include "model/Rank.h"

namespace bivio {

struct Meta {
    std::optional<std::string> Title;
    std::optional<std::string> Author;
    std::optional<std::string> Graphic;
    std::optional<std::string> Music;
    // Present (possibly empty) as soon as the file has one inventory line.
    std::optional<bivio::Inventory> Inventory;
    bool HasHistory = false;
    // In file order, not sorted.
    std::optional<std::vector<Rank>> RankList;
};

}  // namespace bivio
