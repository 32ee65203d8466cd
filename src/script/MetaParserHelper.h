// The description reader's facade: one test and one extraction per line kind, forwarding
// to the line classes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Inventory.h"
#include "model/Rank.h"

namespace bivio {

class MetaParserHelper {
  public:
    static bool IsComment(std::string_view line);
    static bool IsTitle(std::string_view line);
    static std::string GetTitle(std::string_view line);
    static bool IsAuthor(std::string_view line);
    static std::string GetAuthor(std::string_view line);
    static bool IsGraphic(std::string_view line);
    static std::string GetGraphic(std::string_view line);
    static bool IsMusic(std::string_view line);
    static std::string GetMusic(std::string_view line);
    static bool IsHistory(std::string_view line);
    static bool IsRank(std::string_view line);
    static Rank GetRank(std::string_view line);
    static bool IsInventoryItem(std::string_view line);
    static std::optional<Inventory::Item> GetInventoryItem(std::string_view line);
};

}  // namespace bivio
