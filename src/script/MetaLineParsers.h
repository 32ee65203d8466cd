// One reader class per line kind of the book description file (Meta.txt), each holding its
// pattern compiled once on first use. All patterns ignore case and may match anywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Inventory.h"
#include "model/Rank.h"
#include "platform/Regex.h"

namespace bivio {

// "@titolo [text]": the text between the first "[" and the last "]".
class TitleParser {
  public:
    static const Regex& reTitle();
    static bool IsTitle(std::string_view line);
    static std::string GetTitle(std::string_view line);
};

class AuthorParser {
  public:
    static const Regex& reAuthor();
    static bool IsAuthor(std::string_view line);
    static std::string GetAuthor(std::string_view line);
};

// "@illustratore [name]".
class GraphicParser {
  public:
    static const Regex& reGraphic();
    static bool IsGraphic(std::string_view line);
    static std::string GetGraphic(std::string_view line);
};

// "@musica [name]".
class MusicParser {
  public:
    static const Regex& reGraphic();
    static bool IsMusic(std::string_view line);
    static std::string GetMusic(std::string_view line);
};

// "@history" anywhere on the line lets the reader step back through the book.
class HistoryParser {
  public:
    static const Regex& reHistory();
    static bool IsHistory(std::string_view line);
};

// "@rank [name] value": a line without the number is no rank line.
class RankParser {
  public:
    static const Regex& reRank();
    static bool IsRank(std::string_view line);
    // Throws ScriptError when the value does not fit in 32 bits.
    static Rank GetRank(std::string_view line);
};

// "@inventario id quantity": the quantity defaults to 1; no id means no item.
class InventoryParser {
  public:
    static const Regex& reInventory();
    static bool IsInventoryItem(std::string_view line);
    // None when the line names no item; throws ScriptError when the quantity does not fit.
    static std::optional<Inventory::Item> GetInventoryItem(std::string_view line);
};

}  // namespace bivio
