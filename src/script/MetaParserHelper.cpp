/*
 * Forwards each question about a description line to the class that owns that line kind, so the
 * reader depends on one interface instead of on every line class. Nothing is kept between calls: a
 * getter receives the line afresh and learns nothing from a test made before it. A change to a
 * line's syntax belongs in its own class, while a new line kind needs forwarders here and in the
 * header.
 */
#include "script/MetaParserHelper.h"
#include "script/CommentParser.h"

#include "script/AuthorParser.h"
#include "script/GraphicParser.h"
#include "script/HistoryParser.h"
#include "script/InventoryParser.h"
#include "script/MusicParser.h"
#include "script/RankParser.h"
#include "script/TitleParser.h"

namespace bivio {

bool MetaParserHelper::IsComment(std::string_view line) {
    return CommentParser::IsComment(line);
}
bool MetaParserHelper::IsTitle(std::string_view line) {
    return TitleParser::IsTitle(line);
}
std::string MetaParserHelper::GetTitle(std::string_view line) {
    return TitleParser::GetTitle(line);
}
bool MetaParserHelper::IsAuthor(std::string_view line) {
    return AuthorParser::IsAuthor(line);
}
std::string MetaParserHelper::GetAuthor(std::string_view line) {
    return AuthorParser::GetAuthor(line);
}
bool MetaParserHelper::IsGraphic(std::string_view line) {
    return GraphicParser::IsGraphic(line);
}
std::string MetaParserHelper::GetGraphic(std::string_view line) {
    return GraphicParser::GetGraphic(line);
}
bool MetaParserHelper::IsMusic(std::string_view line) {
    return MusicParser::IsMusic(line);
}
std::string MetaParserHelper::GetMusic(std::string_view line) {
    return MusicParser::GetMusic(line);
}
// History has a test but no getter here, unlike title or author.
bool MetaParserHelper::IsHistory(std::string_view line) {
    return HistoryParser::IsHistory(line);
}
bool MetaParserHelper::IsRank(std::string_view line) {
    return RankParser::IsRank(line);
}
// The signature has no "none", unlike GetInventoryItem's, so test the line with IsRank first.
Rank MetaParserHelper::GetRank(std::string_view line) {
    return RankParser::GetRank(line);
}
bool MetaParserHelper::IsInventoryItem(std::string_view line) {
    return InventoryParser::IsInventoryItem(line);
}
// An optional: check that it holds an item before using it.
std::optional<Inventory::Item> MetaParserHelper::GetInventoryItem(std::string_view line) {
    return InventoryParser::GetInventoryItem(line);
}

}  // namespace bivio
