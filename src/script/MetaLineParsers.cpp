/*
 * Recognises the line kinds of the book description and extracts their values. Each class pairs a
 * yes-or-no test with a getter over the same pattern, a function-local static built on first use
 * and shared by later calls; the history class has only the test. The getters match the line
 * again, so they do not depend on the test having been called.
 */
#include "script/MetaLineParsers.h"

#include "script/Numbers.h"

namespace bivio {
namespace {

// An unmatched line and empty brackets both give "", so only the Is test tells them apart.
std::string Group(const Regex& re, std::string_view line, std::size_t group) {
    auto m = re.Match(line);
    return m ? m->GroupStr(group) : std::string();
}

}  // namespace

const Regex& TitleParser::reTitle() {
    // The greedy group lets a title hold brackets: "@titolo [Il [vero] re]" gives "Il [vero] re".
    static const Regex re(R"(@titolo\s*\[(.*)\])", Regex::IgnoreCase);
    return re;
}
bool TitleParser::IsTitle(std::string_view line) {
    return reTitle().IsMatch(line);
}
std::string TitleParser::GetTitle(std::string_view line) {
    return Group(reTitle(), line, 1);
}

const Regex& AuthorParser::reAuthor() {
    static const Regex re(R"(@autore\s*\[(.*)\])", Regex::IgnoreCase);
    return re;
}
bool AuthorParser::IsAuthor(std::string_view line) {
    return reAuthor().IsMatch(line);
}
std::string AuthorParser::GetAuthor(std::string_view line) {
    return Group(reAuthor(), line, 1);
}

const Regex& GraphicParser::reGraphic() {
    static const Regex re(R"(@illustratore\s*\[(.*)\])", Regex::IgnoreCase);
    return re;
}
bool GraphicParser::IsGraphic(std::string_view line) {
    return reGraphic().IsMatch(line);
}
std::string GraphicParser::GetGraphic(std::string_view line) {
    return Group(reGraphic(), line, 1);
}

const Regex& MusicParser::reGraphic() {
    static const Regex re(R"(@musica\s*\[(.*)\])", Regex::IgnoreCase);
    return re;
}
bool MusicParser::IsMusic(std::string_view line) {
    return reGraphic().IsMatch(line);
}
std::string MusicParser::GetMusic(std::string_view line) {
    return Group(reGraphic(), line, 1);
}

const Regex& HistoryParser::reHistory() {
    static const Regex re("@history", Regex::IgnoreCase);
    return re;
}
bool HistoryParser::IsHistory(std::string_view line) {
    return reHistory().IsMatch(line);
}

const Regex& RankParser::reRank() {
    // The name ends at the last "]" that a number follows: "@rank [a] [b] -5" gives the name "a]
    // [b" and the value -5.
    static const Regex re(R"(@rank\s*\[(.*)\]\s*([+-]?\d+))", Regex::IgnoreCase);
    return re;
}
bool RankParser::IsRank(std::string_view line) {
    return reRank().IsMatch(line);
}
Rank RankParser::GetRank(std::string_view line) {
    auto m = reRank().Match(line);
    // This placeholder looks like a real rank of value 0, so a caller that must know the
    // difference tests IsRank first, as ReadLine in MetaParser.cpp does through its helper.
    if (!m) return Rank("", 0);
    return Rank(m->GroupStr(1), ReadInt32(m->Group(2)));
}

const Regex& InventoryParser::reInventory() {
    static const Regex re(R"(@inventario\s*(\w*)\s*(\d*))", Regex::IgnoreCase);
    return re;
}
bool InventoryParser::IsInventoryItem(std::string_view line) {
    return reInventory().IsMatch(line);
}
std::optional<Inventory::Item> InventoryParser::GetInventoryItem(std::string_view line) {
    auto m = reInventory().Match(line);
    // The pattern also matches the keyword alone, hence the separate test for an empty id.
    if (!m || m->Group(1).empty()) return std::nullopt;
    std::int32_t quantity = m->Group(2).empty() ? 1 : ReadInt32(m->Group(2));
    return Inventory::Item(m->GroupStr(1), quantity);
}

}  // namespace bivio
