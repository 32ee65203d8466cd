#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/controls/RichText.h"

using namespace bivio;

namespace {

// A run as one token: its text (or [sprite], or / for a break) followed by the parts of its
// style that differ from the default: b, i, size, colour, link.
std::string Describe(const std::vector<RichRun>& runs) {
    const TextStyle def;
    std::string out;
    for (const auto& r : runs) {
        if (!out.empty()) out += " ";
        switch (r.kind) {
            case RichRun::Kind::Text:
                out += "'" + r.text + "'";
                break;
            case RichRun::Kind::Sprite:
                out += "[" + r.text + "]";
                break;
            case RichRun::Kind::LineBreak:
                out += "/";
                break;
        }
        if (r.style.bold) out += "b";
        if (r.style.italic) out += "i";
        if (r.style.size != def.size) out += fmt::format("{}", r.style.size);
        if (r.style.color != def.color) out += fmt::format("#{:08X}", r.style.color);
        if (!r.style.link.empty()) out += "@" + r.style.link;
    }
    return out;
}

struct Case {
    const char* markup;
    const char* runs;
};

}  // namespace

TEST(RichText, ParsesTagsIntoStyledRuns) {
    // The default style has size 24 and black text.
    const Case cases[] = {
        {"", ""},
        {"plain", "'plain'"},
        // nesting and closing in any order of kinds
        {"a<b>b<i>c</i>d</b>e", "'a' 'b'b 'c'bi 'd'b 'e'"},
        {"<b><b>x</b>y</b>z", "'xy'b 'z'"},
        {"<B>up</B>", "'up'b"},
        // sizes in points and in per cent of the enclosing size
        {"<size=90>a</size>b", "'a'90 'b'"},
        {"<size=150%>a<size=50%>b</size></size>", "'a'36 'b'18"},
        {"<size=\"12.5\">a", "'a'12.5"},
        {"<size=0>a", "'<size=0>a'"},
        {"<size=abc>a</size>", "'<size=abc>a'"},
        {"<size=99999>a", "'a'1000"},
        // colours: hex with and without alpha, short forms, names, quoted
        {"<color=#f4d993>Area Sicura</color>", "'Area Sicura'#F4D993FF"},
        {"<color=#20a86080>x", "'x'#20A86080"},
        {"<color=red>x</color><color=\"#0f0\">y", "'x'#FF0000FF 'y'#00FF00FF"},
        {"<color=#12>x", "'<color=#12>x'"},
        {"<color=nocolour>x", "'<color=nocolour>x'"},
        {"<color=red>a<color=blue>b</color>c</color>", "'a'#FF0000FF 'b'#0000FFFF 'c'#FF0000FF"},
        // line breaks from tags and from the text itself
        {"a<br>b<br/>c<br />d", "'a' / 'b' / 'c' / 'd'"},
        {"a\r\nb\tc", "'a' / 'b c'"},
        // sprites carry the style around them
        {"<size=150%><sprite name=dadi></size> 3", "[dadi]36 ' 3'"},
        {"<sprite name=\"forza\">", "[forza]"},
        {"<sprite index=1 name=x>", "[x]"},
        {"<sprite>", "'<sprite>'"},
        {"<sprite name=>", "'<sprite name=>'"},
        // links, bare and quoted
        {"<link=home>go</link> on", "'go'@home ' on'"},
        {"<link=\"http://x.it/?a=1\">x</link>", "'x'@http://x.it/?a=1"},
        // unknown tags and stray brackets are text as written
        {"<u>x</u>", "'<u>x</u>'"},
        {"a < b > c", "'a < b > c'"},
        {"1<2", "'1<2'"},
        {"a <<b>c", "'a <' 'c'b"},
        {"<>", "'<>'"},
        // a closing tag with nothing open is dropped
        {"a</b></size></color></link>b", "'ab'"},
        {"<b x>y", "'<b x>y'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(ParseRichText(c.markup)), c.runs) << "markup: " << c.markup;
}

TEST(RichText, StartsFromTheBaseStyle) {
    TextStyle base;
    base.size = 40;
    base.bold = true;
    base.color = RichRgba(10, 20, 30);
    auto runs = ParseRichText("a</b><size=50%>b", base);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].style, base);
    EXPECT_TRUE(runs[1].style.bold);  // the base's bold is not a tag to close
    EXPECT_EQ(runs[1].style.size, 20);
    EXPECT_EQ(runs[1].style.color, base.color);
}

TEST(RichText, LongTextWithoutClosingBracketStaysLinear) {
    std::string text(200000, '<');
    auto runs = ParseRichText(text);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, text);
}

TEST(RichText, PlainTextShowsSpritesByName) {
    EXPECT_EQ(PlainText(ParseRichText(
                  "<b><size=90>Prova di Forza</size> <size=250%><sprite name=forza></size></b>"
                  "<br><i>Ottieni</i>")),
              "Prova di Forza [forza]\nOttieni");
}
