/*
 * Turns markup into styled runs in one pass from left to right. At each '<' the parser looks ahead
 * a bounded distance for a '>' and asks `Recognise` whether the text between is a tag; if so,
 * `Apply` acts on it, otherwise the '<' is emitted as an ordinary character. The current style is
 * rebuilt from the open tags after each style tag, and each new run takes a copy of it.
 * `PlainText` goes from runs back to unstyled text, and `ParseRichColor` serves the color tag but
 * also stands alone.
 */
#include "engine/controls/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace bivio {

namespace {

// Sizes are clamped here so that a typo such as <size=99999999> cannot push the layout
// into overflowing arithmetic.
constexpr float MAX_SIZE = 1000.0f;

// Folds only the ASCII letters, so the locale plays no part; testing the sizes first keeps
// std::equal from reading past the end of `b`.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// The length test keeps a lone quote, which is both first and last character, from counting as a
// pair. Mismatched quotes stay part of the value.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// `current` is the size a percentage refers to: with 24 in force, "150%" gives 36, while a plain
// "150" gives 150.
std::optional<float> ParseSize(std::string_view v, float current) {
    v = Unquote(v);
    bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    if (v.empty()) return std::nullopt;
    float n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The number has to fill the whole value, so "12px" is refused. from_chars also accepts words
    // such as "inf", which the finite test stops.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(n) || n <= 0)
        return std::nullopt;
    float size = percent ? current * n / 100.0f : n;
    return std::min(size, MAX_SIZE);
}

// The tags one '<' … '>' can hold, once recognised.
struct Tag {
    enum class Kind { Bold, Italic, Size, Color, Link, Sprite, Break };
    explicit Tag(Kind kind, bool closing = false) : kind(kind), closing(closing) {}
    Kind kind;
    bool closing = false;
    std::string value;  // link id or sprite name
    float size = 0;
    RichColor color = 0;
};

// Holds the state of one parse: `Run` moves the runs out at the end, so a Parser serves a single
// text. Bold and italic need only a nesting depth, while size, colour and link keep stacks, since
// closing one has to bring back the value outside it.
class Parser {
  public:
    explicit Parser(const TextStyle& base) : base(base), style(base) {}

    std::vector<RichRun> Run(std::string_view s) {
        std::size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (c == '<') {
                std::string_view window = s.substr(i + 1, RICH_TEXT_MAX_TAG);
                std::size_t close = window.find('>');
                if (close != std::string_view::npos) {
                    // A '<' inside the candidate starts a tag of its own: "a <<b>" is "a <"
                    // then bold.
                    std::string_view inside = window.substr(0, close);
                    if (inside.find('<') == std::string_view::npos) {
                        if (auto tag = Recognise(inside)) {
                            Apply(*tag);
                            // `close` counts from the character after '<', so 2 more covers both
                            // brackets: for "<b>" `close` is 1 and `i` moves on by 3.
                            i += close + 2;
                            continue;
                        }
                    }
                }
                Emit(c);
                ++i;
                continue;
            }
            if (c == '\n') {
                runs.push_back({RichRun::Kind::LineBreak, {}, style});
            } else if (c == '\t') {
                Emit(' ');
            } else if (c != '\r') {
                Emit(c);
            }
            ++i;
        }
        return std::move(runs);
    }

  private:
    // The innermost open size, so nested percentages multiply: from a base of 24, 50% inside 50%
    // gives 12 and then 6.
    float CurrentSize() const { return sizes.empty() ? base.size : sizes.back(); }

    std::optional<Tag> Recognise(std::string_view t) const {
        bool closing = !t.empty() && t.front() == '/';
        if (closing) t.remove_prefix(1);
        std::size_t eq = t.find('=');
        std::size_t sp = t.find(' ');
        // The name ends at the first '=' or space; npos is the largest value, so a missing one
        // never wins over one that is present.
        std::string_view name = t.substr(0, std::min(eq, sp));
        std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : t.substr(eq + 1);
        bool bare = eq == std::string_view::npos && sp == std::string_view::npos;

        if (closing) {
            if (!bare) return std::nullopt;
            for (auto [n, k] : {std::pair{"b", Tag::Kind::Bold},
                                {"i", Tag::Kind::Italic},
                                {"size", Tag::Kind::Size},
                                {"color", Tag::Kind::Color},
                                {"link", Tag::Kind::Link}})
                if (EqualsIgnoreCase(name, n)) return Tag{k, true};
            return std::nullopt;
        }
        // Compared whole and before the bare names, because "br /" contains a space and "br/"
        // would not match "br".
        if (EqualsIgnoreCase(t, "br/") || EqualsIgnoreCase(t, "br /")) return Tag{Tag::Kind::Break};
        if (bare) {
            if (EqualsIgnoreCase(name, "b")) return Tag{Tag::Kind::Bold};
            if (EqualsIgnoreCase(name, "i")) return Tag{Tag::Kind::Italic};
            if (EqualsIgnoreCase(name, "br")) return Tag{Tag::Kind::Break};
            return std::nullopt;
        }
        // With the '=' first, the value runs to the end of the tag, so an unquoted link id may
        // contain spaces: "link=a b" gives "a b". With the space first, as in "sprite name=x",
        // what follows is a list of attributes.
        if (eq < sp) {
            if (EqualsIgnoreCase(name, "size")) {
                auto size = ParseSize(value, CurrentSize());
                if (!size) return std::nullopt;
                Tag tag{Tag::Kind::Size};
                tag.size = *size;
                return tag;
            }
            if (EqualsIgnoreCase(name, "color")) {
                auto color = ParseRichColor(Unquote(value));
                if (!color) return std::nullopt;
                Tag tag{Tag::Kind::Color};
                tag.color = *color;
                return tag;
            }
            if (EqualsIgnoreCase(name, "link")) {
                std::string_view id = Unquote(value);
                if (id.empty()) return std::nullopt;
                Tag tag{Tag::Kind::Link};
                tag.value = std::string(id);
                return tag;
            }
            return std::nullopt;
        }
        // <sprite name=NAME>, possibly among other attributes.
        if (!EqualsIgnoreCase(name, "sprite")) return std::nullopt;
        std::string_view rest = t.substr(sp + 1);
        // Passes over attributes other than `name`; a sprite tag that has none is shown as text.
        while (!rest.empty()) {
            std::size_t end = rest.find(' ');
            std::string_view attr = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            std::size_t aeq = attr.find('=');
            if (aeq != std::string_view::npos && EqualsIgnoreCase(attr.substr(0, aeq), "name")) {
                std::string_view n = Unquote(attr.substr(aeq + 1));
                if (n.empty()) return std::nullopt;
                Tag tag{Tag::Kind::Sprite};
                tag.value = std::string(n);
                return tag;
            }
        }
        return std::nullopt;
    }

    void Apply(const Tag& tag) {
        switch (tag.kind) {
            case Tag::Kind::Bold:
                // Stopping at zero keeps a surplus closing tag from cancelling a later opening
                // one: after "</b><b>" the depth is 1, not 0.
                bold = tag.closing ? std::max(0, bold - 1) : bold + 1;
                break;
            case Tag::Kind::Italic:
                italic = tag.closing ? std::max(0, italic - 1) : italic + 1;
                break;
            case Tag::Kind::Size:
                if (!tag.closing)
                    sizes.push_back(tag.size);
                else if (!sizes.empty())
                    sizes.pop_back();
                break;
            case Tag::Kind::Color:
                if (!tag.closing)
                    colors.push_back(tag.color);
                else if (!colors.empty())
                    colors.pop_back();
                break;
            case Tag::Kind::Link:
                if (!tag.closing)
                    links.push_back(tag.value);
                else if (!links.empty())
                    links.pop_back();
                break;
            case Tag::Kind::Sprite:
                // Sprites and breaks leave the open tags alone, so they return before the style is
                // rebuilt; the run still carries the current style, link included.
                runs.push_back({RichRun::Kind::Sprite, tag.value, style});
                return;
            case Tag::Kind::Break:
                runs.push_back({RichRun::Kind::LineBreak, {}, style});
                return;
        }
        // The base acts as a floor: a bold base stays bold whatever is closed, and an empty stack
        // falls back to the base's value.
        style.bold = base.bold || bold > 0;
        style.italic = base.italic || italic > 0;
        style.size = CurrentSize();
        style.color = colors.empty() ? base.color : colors.back();
        style.link = links.empty() ? base.link : links.back();
    }

    void Emit(char c) {
        // Compares styles, not tag positions, so "a<b></b>b" stays one run, "ab". Working byte by
        // byte keeps UTF-8 characters whole, because the ASCII characters that `Run` treats
        // specially never occur inside a multi-byte one.
        if (runs.empty() || runs.back().kind != RichRun::Kind::Text || runs.back().style != style)
            runs.push_back({RichRun::Kind::Text, {}, style});
        runs.back().text.push_back(c);
    }

    TextStyle base;
    TextStyle style;
    int bold = 0;
    int italic = 0;
    std::vector<float> sizes;
    std::vector<RichColor> colors;
    std::vector<std::string> links;
    std::vector<RichRun> runs;
};

}  // namespace

std::vector<RichRun> ParseRichText(std::string_view markup, const TextStyle& base) {
    return Parser(base).Run(markup);
}

std::string PlainText(const std::vector<RichRun>& runs) {
    std::string out;
    for (const auto& r : runs) {
        switch (r.kind) {
            case RichRun::Kind::Text:
                out += r.text;
                break;
            case RichRun::Kind::Sprite:
                out += "[" + r.text + "]";
                break;
            case RichRun::Kind::LineBreak:
                out += '\n';
                break;
        }
    }
    return out;
}

std::optional<RichColor> ParseRichColor(std::string_view v) {
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        std::array<int, 8> d{};
        if (v.size() != 3 && v.size() != 4 && v.size() != 6 && v.size() != 8) return std::nullopt;
        for (std::size_t i = 0; i < v.size(); ++i)
            if ((d[i] = HexDigit(v[i])) < 0) return std::nullopt;
        // A single digit stands for itself doubled, which is a factor of 17: 'f' gives 255 and '8'
        // gives 136, so "#f80" equals "#ff8800".
        auto byte = [&](std::size_t i) { return std::uint8_t(d[i] * 16 + d[i + 1]); };
        auto nibble = [&](std::size_t i) { return std::uint8_t(d[i] * 17); };
        switch (v.size()) {
            case 3:
                return RichRgba(nibble(0), nibble(1), nibble(2));
            case 4:
                return RichRgba(nibble(0), nibble(1), nibble(2), nibble(3));
            case 6:
                return RichRgba(byte(0), byte(2), byte(4));
            default:
                return RichRgba(byte(0), byte(2), byte(4), byte(6));
        }
    }
    static constexpr std::pair<std::string_view, RichColor> names[] = {
        {"black", RichRgba(0, 0, 0)},      {"white", RichRgba(255, 255, 255)},
        {"red", RichRgba(255, 0, 0)},      {"green", RichRgba(0, 255, 0)},
        {"blue", RichRgba(0, 0, 255)},     {"yellow", RichRgba(255, 255, 0)},
        {"orange", RichRgba(255, 128, 0)}, {"purple", RichRgba(160, 32, 240)},
        {"cyan", RichRgba(0, 255, 255)},   {"magenta", RichRgba(255, 0, 255)},
        {"grey", RichRgba(128, 128, 128)}, {"gray", RichRgba(128, 128, 128)},
        {"brown", RichRgba(150, 75, 0)},   {"lightblue", RichRgba(173, 216, 230)},
    };
    // Reached only without a leading '#', so bare digits such as "ff0000" match no name and give
    // no colour, as does an empty value.
    for (auto [name, color] : names)
        if (EqualsIgnoreCase(v, name)) return color;
    return std::nullopt;
}

}  // namespace bivio
