/*
 * Converts a list of play records to the XML of a save and back, using pugixml. Writing builds a
 * tree and prints it into one string; Header and WriteRecord cut their pieces out of a printed
 * document of one record, so the pieces come from the same code as the whole. Reading first checks
 * the character references in the raw text, then parses it and fills the records by element name.
 * Text that does not fit is thrown as SaveError, and nothing of a partly read list is returned.
 */
#include "saves/SaveDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "model/Limits.h"
#include "model/SaveError.h"

namespace bivio {
namespace {

// Written by WriteDocument and demanded by Reader. FOOTER spells the same name, so the two must
// change together.
constexpr const char* ROOT = "ArrayOfGameStatusSerializable";

// Collects pugixml's output in one string. A carriage return (only a text holds one) is
// written as its character reference: a reader turns a bare one into a line feed.
class StringWriter : public pugi::xml_writer {
  public:
    explicit StringWriter(std::string& out) : out(out) {}
    // pugixml may deliver the output in several chunks. Looking for a single character needs no
    // memory between them: "a\rb" becomes "a&#13;b" wherever the chunks divide.
    void write(const void* data, size_t size) override {
        std::string_view chunk(static_cast<const char*>(data), size);
        for (std::size_t cr; (cr = chunk.find('\r')) != std::string_view::npos;
             chunk.remove_prefix(cr + 1))
            out.append(chunk.substr(0, cr)).append("&#13;");
        out.append(chunk);
    }

  private:
    // Not owned: the string must outlive the writer.
    std::string& out;
};

// An element with this text; empty text gives the short form `<Name />`.
void AddText(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node node = parent.append_child(name);
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
}

// An absent text writes no element while an empty one writes the short form, so a reader can tell
// the two apart.
void AddText(pugi::xml_node parent, const char* name, const std::optional<std::string>& text) {
    if (text) AddText(parent, name, *text);
}

void AddBool(pugi::xml_node parent, const char* name, bool value) {
    parent.append_child(name).append_child(pugi::node_pcdata).set_value(value ? "true" : "false");
}

void AddInt(pugi::xml_node parent, const char* name, std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion always fits. One
    // place is kept back for the null that set_value needs and to_chars does not write.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits - 1, value).ptr;
    *end = '\0';
    parent.append_child(name).append_child(pugi::node_pcdata).set_value(digits);
}

// The order of the calls is the order of the elements in the file, which is fixed. An absent list
// writes no element, whereas an empty one writes its bare element and is read back as an empty
// list.
void WriteRecord(pugi::xml_node parent, const GameStatusSerializable& r) {
    pugi::xml_node node = parent.append_child("GameStatusSerializable");
    AddText(node, "CurrentLabel", r.CurrentLabel);
    AddBool(node, "IsFooterShown", r.IsFooterShown);
    AddText(node, "CharacterId", r.CharacterId);
    if (r.CharacterStats) {
        pugi::xml_node list = node.append_child("CharacterStats");
        for (const auto& stat : *r.CharacterStats) {
            // A null entry has no form in the document, so it is left out and the list read back
            // is shorter by it.
            if (!stat) continue;
            pugi::xml_node s = list.append_child("CharacterStat");
            AddBool(s, "HasRank", stat->HasRank());
            AddText(s, "Name", stat->Name());
            AddInt(s, "Value", stat->Value());
        }
    }
    if (r.InventoryItems) {
        pugi::xml_node list = node.append_child("InventoryItems");
        for (const auto& item : *r.InventoryItems) {
            pugi::xml_node i = list.append_child("Item");
            AddText(i, "Id", item.Id);
            AddInt(i, "Quantity", item.Quantity);
        }
    }
    if (r.Badges) {
        pugi::xml_node list = node.append_child("Badges");
        for (const auto& badge : *r.Badges) {
            if (!badge) continue;
            pugi::xml_node b = list.append_child("Badge");
            AddText(b, "Id", badge->Id);
            AddText(b, "Text", badge->Text);
            AddInt(b, "Value", badge->Value);
            AddText(b, "Description", badge->Description);
        }
    }
}

// Visits the child elements of `node` (text, comments and the like are not members).
template <class F>
void ForEachElement(pugi::xml_node node, F&& visit) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) visit(child);
}

// Reads one text. It keeps the original beside pugixml's tree so that messages can give a line
// number.
class Reader {
  public:
    explicit Reader(std::string_view text) : text(text) {}

    std::vector<GameStatusSerializable> Read() {
        CheckCharacterReferences();
        // The tree lives only as long as this object, so the records copy their strings out of it.
        // load_buffer parses a copy, which leaves `text` intact for LineAt, and the encoding is
        // given outright, so the declared "utf-16" has no say.
        pugi::xml_document doc;
        // Whitespace-only text is kept where it is an element's whole content (a name of
        // one space must come back as one space).
        pugi::xml_parse_result parsed = doc.load_buffer(
            text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
            pugi::encoding_utf8);
        if (!parsed)
            throw SaveError("not a save document: malformed XML at line " +
                            std::to_string(LineAt(parsed.offset)) + ": " + parsed.description());
        pugi::xml_node root;
        // pugixml refuses a text without any element but accepts several at the top, hence the
        // check here. After the loop `root` is set.
        ForEachElement(doc, [&](pugi::xml_node node) {
            if (root) throw SaveError("not a save document: more than one root element");
            root = node;
        });
        if (std::string_view(root.name()) != ROOT)
            throw SaveError("not a save document: the root element is <" +
                            std::string(root.name()) + ">, not <" + ROOT + ">");
        std::vector<GameStatusSerializable> list;
        for (pugi::xml_node node : root.children("GameStatusSerializable")) {
            // Tested before the next record is converted: exactly MAX_HISTORY records pass, and
            // one more throws.
            if (list.size() == Limits::MAX_HISTORY)
                throw SaveError("save too long: more than " + std::to_string(Limits::MAX_HISTORY) +
                                " play states");
            list.push_back(Record(node));
        }
        return list;
    }

  private:
    // pugixml writes out any number a character reference gives as if it were a character: a
    // surrogate, a number past U+10FFFF, one past 32 bits (which wraps round) or zero would be
    // read, played and written back as bytes that are no UTF-8 text, a save the next start
    // refuses. The references of the markup and the text (not those inside comments, CDATA
    // sections and processing instructions, which are no references) are checked first.
    void CheckCharacterReferences() const {
        static constexpr std::pair<std::string_view, std::string_view> LITERAL[] = {
            {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
        // The most characters of a reference a message shows, so that a long run of digits does
        // not fill it. A reference is ASCII throughout, so the cut splits no character.
        constexpr std::size_t SHOWN = 18;
        std::size_t i = 0;
        while ((i = text.find_first_of("<&", i)) != std::string_view::npos) {
            if (text[i] == '<') {
                // Past an ordinary tag's "<" the scan moves by one character only, so that
                // references in attribute values are checked as well.
                std::size_t next = i + 1;
                for (const auto& [open, close] : LITERAL)
                    if (text.substr(i).starts_with(open)) {
                        // Unclosed: malformed, which the parser reports.
                        std::size_t end = text.find(close, i + open.size());
                        if (end == std::string_view::npos) return;
                        next = end + close.size();
                        break;
                    }
                i = next;
                continue;
            }
            std::size_t j = i + 1;
            if (j >= text.size() || text[j] != '#') {
                // Goes on at j, not after it, since that character may itself open something: in
                // "&&#0;" the second "&" starts the reference.
                i = j;
                continue;
            }
            // Steps past the "#". Only a small "x" marks a hexadecimal number, so "&#x41;" and
            // "&#65;" both give 65.
            const bool hex = ++j < text.size() && text[j] == 'x';
            if (hex) ++j;
            std::uint32_t value = 0;  // kept at 0x110000 once past the last character
            // Where the digits begin; if j is still here after the loop, there were none.
            const std::size_t first = j;
            for (; j < text.size(); ++j) {
                const char c = text[j];
                int digit = c >= '0' && c <= '9'          ? c - '0'
                            : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                            : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                          : -1;
                if (digit < 0) break;
                // The cap keeps the sum from overflowing, as 0x110000 * 16 + 15 still fits 32
                // bits. Without it "&#4294967361;" would wrap round to 65 and pass as "A"; with it
                // the value stays at 0x110000 and is refused below.
                value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
            }
            if (j == first || j >= text.size() || text[j] != ';') {
                i = j;  // not a character reference: the parser's to judge
                continue;
            }
            // Control characters other than zero pass, among them the "&#13;" that StringWriter
            // produces.
            if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
                std::string_view ref = text.substr(i, j + 1 - i);
                throw SaveError("not a save document: the character reference " +
                                (ref.size() > SHOWN ? std::string(ref.substr(0, SHOWN)) + "…"
                                                    : std::string(ref)) +
                                " at line " + std::to_string(LineAt(std::ptrdiff_t(i))) +
                                " is no Unicode character");
            }
            i = j + 1;
        }
    }

    // Members may come in any order, and names must match in case. When an element is repeated the
    // last one holds, for lists too, because emplace starts a new list.
    GameStatusSerializable Record(pugi::xml_node node) const {
        GameStatusSerializable r;
        ForEachElement(node, [&](pugi::xml_node child) {
            std::string_view name = child.name();
            if (name == "CurrentLabel") {
                r.CurrentLabel = Text(child);
            } else if (name == "IsFooterShown") {
                r.IsFooterShown = Bool(child);
            } else if (name == "CharacterId") {
                r.CharacterId = Text(child);
            } else if (name == "CharacterStats") {
                // Made present before any entry is read, so an empty element gives an empty list
                // rather than an absent one.
                auto& stats = r.CharacterStats.emplace();
                for (pugi::xml_node s : child.children("CharacterStat")) stats.push_back(Stat(s));
            } else if (name == "InventoryItems") {
                auto& items = r.InventoryItems.emplace();
                for (pugi::xml_node i : child.children("Item")) items.push_back(Item(i));
            } else if (name == "Badges") {
                auto& badges = r.Badges.emplace();
                for (pugi::xml_node b : child.children("Badge")) badges.push_back(BadgeOf(b));
            }
        });
        return r;
    }

    // Gives a new object even for an element without members, so lists that were read hold no null
    // entries.
    std::shared_ptr<CharacterStat> Stat(pugi::xml_node node) const {
        auto stat = std::make_shared<CharacterStat>();
        ForEachElement(node, [&](pugi::xml_node child) {
            std::string_view name = child.name();
            if (name == "HasRank")
                stat->SetHasRank(Bool(child));
            else if (name == "Name")
                stat->SetName(Text(child));
            else if (name == "Value")
                stat->SetValue(Int(child));
        });
        return stat;
    }

    Inventory::Item Item(pugi::xml_node node) const {
        Inventory::Item item;
        ForEachElement(node, [&](pugi::xml_node child) {
            std::string_view name = child.name();
            if (name == "Id")
                item.Id = Text(child);
            else if (name == "Quantity")
                item.Quantity = Int(child);
        });
        return item;
    }

    std::shared_ptr<Badge> BadgeOf(pugi::xml_node node) const {
        auto badge = std::make_shared<Badge>();
        ForEachElement(node, [&](pugi::xml_node child) {
            std::string_view name = child.name();
            if (name == "Id")
                badge->Id = Text(child);
            else if (name == "Text")
                badge->Text = Text(child);
            else if (name == "Value")
                badge->Value = Int(child);
            else if (name == "Description")
                badge->Description = Text(child);
        });
        return badge;
    }

    // All the text of the element (entities resolved, CDATA included).
    static std::string Text(pugi::xml_node node) {
        // CDATA splits a text into several nodes, so they are joined: "a<![CDATA[b]]>c" gives
        // "abc". Only direct children count; text inside a nested element is left out.
        std::string out;
        for (pugi::xml_node child : node.children())
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                out += child.value();
        return out;
    }

    // XML's whitespace around a number or a truth value does not count.
    static std::string_view Trimmed(const std::string& s) {
        // The result points into `s`, so the caller must keep that string alive. This is why Bool
        // and Int hold the text in `raw` instead of passing a temporary.
        std::string_view v = s;
        auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        while (!v.empty() && space(v.front())) v.remove_prefix(1);
        while (!v.empty() && space(v.back())) v.remove_suffix(1);
        return v;
    }

    // Takes the two spellings XML Schema has for each value. Case counts, so "True" is refused,
    // and so is an empty element.
    bool Bool(pugi::xml_node node) const {
        std::string raw = Text(node);
        std::string_view v = Trimmed(raw);
        if (v == "true" || v == "1") return true;
        if (v == "false" || v == "0") return false;
        throw Unreadable(node, raw, "true or false");
    }

    std::int32_t Int(pugi::xml_node node) const {
        std::string raw = Text(node);
        std::string_view v = Trimmed(raw);
        // from_chars accepts no "+", so it is taken off by hand. "+-5" would then read as -5,
        // which the test for a "-" after the plus prevents.
        bool plus = !v.empty() && v.front() == '+';
        if (plus) v.remove_prefix(1);
        std::int32_t value = 0;
        // Reading stops at the first character that is no digit, so "12a" gives 12 without an
        // error and is caught by comparing `end`. 2147483648 is caught by `ec`, being out of
        // range.
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        if (v.empty() || (plus && v.front() == '-') || ec != std::errc() ||
            end != v.data() + v.size())
            throw Unreadable(node, raw, "a 32-bit whole number");
        return value;
    }

    // Builds the error and leaves the throw to the caller, whose last path then visibly ends
    // there. The message shows the text untrimmed.
    SaveError Unreadable(pugi::xml_node node, const std::string& raw, const char* wanted) const {
        return SaveError("not a save document: <" + std::string(node.name()) + "> at line " +
                         std::to_string(LineAt(node.offset_debug())) + " holds \"" + raw +
                         "\", not " + wanted);
    }

    std::size_t LineAt(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        auto end =
            text.begin() + std::min<std::size_t>(static_cast<std::size_t>(offset), text.size());
        return 1 + static_cast<std::size_t>(std::count(text.begin(), end, '\n'));
    }

    // A view: the caller's text must outlive the Reader.
    std::string_view text;
};

}  // namespace

namespace {

// The document of `list` whole, as pugixml lays it out.
std::string WriteDocument(const std::vector<GameStatusSerializable>& list);

}  // namespace

std::string SaveDocument::Write(const std::vector<GameStatusSerializable>& list) {
    return WriteDocument(list);
}

const std::string& SaveDocument::Header() {
    // What comes before the first record of a document of one record.
    static const std::string header = [] {
        // One record is needed because an empty root is printed in its short form, without an
        // opening tag to cut at. The default record does print an opening tag, since IsFooterShown
        // is written in any case. The line feed and indent before the record belong to the
        // record's part, not to the header.
        std::string one = WriteDocument({GameStatusSerializable{}});
        return one.substr(0, one.find("\n  <GameStatusSerializable>"));
    }();
    return header;
}

// Prints a document of this record alone and cuts off both ends, leaving the text from the line
// feed before the record to its closing tag. This holds only while every document starts with
// Header() and ends exactly with FOOTER.
std::string SaveDocument::WriteRecord(const GameStatusSerializable& record) {
    std::string one = WriteDocument({record});
    const std::size_t from = Header().size();
    return one.substr(from, one.size() - from - FOOTER.size());
}

namespace {

// With an empty list the root is printed in its short form, so such a document cannot be put
// together from Header() and FOOTER.
std::string WriteDocument(const std::vector<GameStatusSerializable>& list) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    // The declared encoding is part of the format, although the text is stored as UTF-8.
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-16";
    pugi::xml_node root = doc.append_child(ROOT);
    // Attributes are printed in the order they are added, so these two lines may not change
    // places.
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    for (const GameStatusSerializable& record : list) WriteRecord(root, record);

    std::string out;
    StringWriter writer(out);
    // The tree has its own declaration, so pugixml adds none. The two spaces must agree with the
    // indent that Header() searches for and FOOTER relies on.
    doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    // pugixml ends the root's line with a line feed; if it stayed, WriteRecord's cut by FOOTER's
    // length would be off by one.
    if (!out.empty() && out.back() == '\n') out.pop_back();  // none after the root's end
    return out;
}

}  // namespace

// The Reader lasts for this call alone, and the records returned own their strings, so `text` may
// go afterwards.
std::vector<GameStatusSerializable> SaveDocument::Read(std::string_view text) {
    return Reader(text).Read();
}

}  // namespace bivio
