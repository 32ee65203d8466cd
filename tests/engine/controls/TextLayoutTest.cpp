#include <gtest/gtest.h>

#include "engine/controls/TextLayout.h"

using namespace bivio;

namespace {

// Every character is 10 wide per 10 points of size (bold adds nothing); a line is 1.2 x the
// size, split 0.8 above and 0.2 below the baseline.
class FixedMeasure : public TextMeasure {
  public:
    float Width(std::string_view text, const TextStyle& style) const override {
        std::size_t chars = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++chars;
        return float(chars) * style.size;
    }
    FontMetrics Metrics(const TextStyle& style) const override {
        return {style.size * 0.8f, style.size * 0.2f, style.size * 1.2f};
    }
};

TextStyle Size10() {
    TextStyle s;
    s.size = 10;
    return s;
}

TextLayout Lay(std::string_view markup, float width, TextAlign align = TextAlign::Left) {
    static FixedMeasure measure;
    return LayoutText(ParseRichText(markup, Size10()), width, measure, align);
}

// The lines' texts, joined by "|".
std::string Lines(const TextLayout& l) {
    std::string out;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        if (i) out += "|";
        for (const auto& p : l.lines[i].pieces) out += p.sprite ? "[" + p.text + "]" : p.text;
    }
    return out;
}

}  // namespace

TEST(TextLayout, BreaksBetweenWords) {
    struct Case {
        const char* markup;
        float width;
        const char* lines;
    };
    const Case cases[] = {
        {"", 100, ""},
        {"one two three", 1000, "one two three"},
        {"one two three", 70, "one two|three"},
        {"one two three", 69, "one|two|three"},
        // spaces at a soft break are dropped; several spaces between words stay
        {"aa   bb", 40, "aa|bb"},
        {"aa  bb", 60, "aa  bb"},
        // hard breaks keep the next line's leading spaces and make empty lines
        {"a\n  b", 100, "a|  b"},
        {"a<br><br>b", 100, "a||b"},
        {"a\n", 100, "a|"},
        // a word longer than the line is broken between characters (UTF-8 aware)
        {"abcdefgh", 30, "abc|def|gh"},
        {"x àèìòù", 30, "x|àèì|òù"},
        // markup inside a word does not split it
        {"ab<b>cd</b>ef gh", 60, "abcdef|gh"},
        {"ab <b>cd</b>", 40, "ab|cd"},
        // inline pictures are as wide as they are tall (10) and glue to their word
        {"a <sprite name=x>b c", 35, "a|[x]b|c"},
        // zero width never wraps
        {"one two three", 0, "one two three"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(Lay(c.markup, c.width)), c.lines)
            << "markup: " << c.markup << " width " << c.width;
}

TEST(TextLayout, PlacesPiecesOnACommonBaseline) {
    auto l = Lay("ab <size=20>cd</size>\nef", 1000);
    ASSERT_EQ(l.lines.size(), 2u);
    const auto& first = l.lines[0];
    ASSERT_EQ(first.pieces.size(), 2u);  // "ab " then "cd" in the larger size
    EXPECT_FLOAT_EQ(first.pieces[1].x, 30);
    EXPECT_FLOAT_EQ(first.pieces[1].width, 40);
    EXPECT_FLOAT_EQ(first.width, 70);
    EXPECT_FLOAT_EQ(first.baseline, 16);  // the larger ascent
    EXPECT_FLOAT_EQ(first.height, 24);
    EXPECT_FLOAT_EQ(l.lines[1].top, 24);
    EXPECT_FLOAT_EQ(l.lines[1].baseline, 24 + 8);
    EXPECT_FLOAT_EQ(l.height, 36);
    EXPECT_FLOAT_EQ(l.width, 70);
}

TEST(TextLayout, AlignsLinesWithoutTheirTrailingSpaces) {
    auto centre = Lay("ab cd", 40, TextAlign::Center);
    ASSERT_EQ(centre.lines.size(), 2u);
    EXPECT_FLOAT_EQ(centre.lines[0].pieces[0].x, 10);
    auto right = Lay("ab\nabcd", NO_WRAP, TextAlign::Right);
    EXPECT_FLOAT_EQ(right.lines[0].pieces[0].x, 20);
    EXPECT_FLOAT_EQ(right.lines[1].pieces[0].x, 0);
}

TEST(TextLayout, FindsTheLinkUnderAPoint) {
    auto l = Lay("see <link=map>the map</link>\nend", 1000);
    EXPECT_EQ(l.LinkAt(45, 5), "map");
    EXPECT_EQ(l.LinkAt(105, 5), "map");
    EXPECT_EQ(l.LinkAt(15, 5), "");
    EXPECT_EQ(l.LinkAt(45, 15), "");  // second line
    EXPECT_EQ(l.LinkAt(200, 5), "");
}
