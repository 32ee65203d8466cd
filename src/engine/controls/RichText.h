// The rich-text markup of labels, parsed into styled runs that every renderer draws:
// <b>, <i>, <size=N> (points) and <size=N%> (of the enclosing size), <color=#RRGGBB>,
// <color=#RRGGBBAA> and colour names, <sprite name=NAME>, <br>, <link=ID> and their closing
// tags. Anything else that looks like a tag is text, shown as written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bivio {

// A colour packed as 0xRRGGBBAA.
using RichColor = std::uint32_t;

constexpr RichColor RichRgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return (RichColor(r) << 24) | (RichColor(g) << 16) | (RichColor(b) << 8) | RichColor(a);
}

struct TextStyle {
    bool bold = false;
    bool italic = false;
    float size = 24.0f;
    RichColor color = RichRgba(0, 0, 0);
    std::string link;  // the identifier of the enclosing <link>, empty outside links

    bool operator==(const TextStyle&) const = default;
};

struct RichRun {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;  // the characters of a Text run, the picture name of a Sprite
    TextStyle style;

    bool operator==(const RichRun&) const = default;
};

// Longest tag the parser looks for; a "<" with no ">" within this many bytes is text. Keeps
// parsing linear on texts full of stray "<".
constexpr std::size_t RICH_TEXT_MAX_TAG = 256;

// Runs of `markup` drawn from `base`. Adjacent characters of one style form one run; "\n"
// and <br> become LineBreak runs; "\r" is dropped and tabs read as spaces. A closing tag
// closes the innermost open tag of its kind; one with nothing open is dropped.
std::vector<RichRun> ParseRichText(std::string_view markup, const TextStyle& base = {});

// The text without markup: sprites as "[name]", line breaks as "\n".
std::string PlainText(const std::vector<RichRun>& runs);

// A colour value as the markup writes it: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name
// ("red", "white", …, case ignored).
std::optional<RichColor> ParseRichColor(std::string_view value);

}  // namespace bivio
