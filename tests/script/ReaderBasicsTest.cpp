/*
 * Tests the two lowest steps of reading a script: LineReader, which cuts a text into lines, and
 * ParseInt32, which turns a piece of text into a number. A caller calls Next until it returns
 * false, and after each success the line number and the flags describe the line just handed out.
 * Invalid UTF-8 is thrown as a ScriptError, whereas control characters become warnings in the
 * validator given to the reader.
 */
#include <gtest/gtest.h>

#include "model/Validator.h"
#include "script/LineReader.h"
#include "script/Numbers.h"
#include "script/ScriptError.h"

using namespace bivio;

// A line end closes a line and does not open another: "a\n" is one line and "a\n\n" is two. CR
// followed by LF counts once, so "a\r\r\nb" reads as "a", an empty line and "b". A text holding
// nothing but the mark has no lines at all.
TEST(LineReader, SplitsAtLfCrLfAndCrAndDropsALeadingBom) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"\xEF\xBB\xBF", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\xEF\xBB\xBF"
         "a\r\nb\rc\n\r\nd",
         {"a", "b", "c", "", "d"}},
        {"\r\r", {"", ""}},
        {"a\r\r\nb\nc\rd\re\n\nf", {"a", "", "b", "c", "d", "e", "", "f"}},
        {"x\xEF\xBB\xBF", {"x\xEF\xBB\xBF"}},  // only a mark at the very start goes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LineReader reader(c.text);
        std::vector<std::string> got;
        std::string_view line;
        while (reader.Next(line)) {
            got.emplace_back(line);
            // Numbers start at 1, and empty lines are counted.
            EXPECT_EQ(reader.LineNumber(), static_cast<int>(got.size()));
        }
        EXPECT_EQ(got, c.lines);
    }
}

TEST(LineReader, RefusesEachLineThatIsNotUtf8AndOnlyThose) {
    // The text is checked once, whole; a caller that goes on after an error still gets
    // every later line judged on its own. "+" marks the lines refused.
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\n\xC3\n\xA0", {"a", "+\xC3", "+\xA0"}},  // a character cut by a line end
        {"\xFF\nb\nc\xC3\xA0", {"+\xFF", "b", "c\xC3\xA0"}},
        {"\xEF\xBB\xBF\xC3\xA0\r\n\xED\xA0\x80\r\n\xC0\xAF\rok",
         {"\xC3\xA0", "+\xED\xA0\x80", "+\xC0\xAF", "ok"}},
        {"\xEF\xBB", {"+\xEF\xBB"}},
        {"x\n" + std::string(20, 'y') + "\xF4\x90\x80\x80\nz",
         {"x", "+" + std::string(20, 'y') + "\xF4\x90\x80\x80", "z"}},
    };
    for (const auto& c : cases) {
        // The texts are deliberately not valid UTF-8, so they are printed in escaped form.
        SCOPED_TRACE(::testing::PrintToString(c.text));
        LineReader reader(c.text);
        std::vector<std::string> got;
        for (;;) {
            std::string_view line;
            // The try sits inside the loop because the reader must remain usable after throwing;
            // the next call goes on with the following line.
            try {
                if (!reader.Next(line)) break;
                got.emplace_back(line);
            } catch (const ScriptError& e) {
                EXPECT_EQ(e.Message(), LineReader::NOT_UTF8);
                // The refused line is not in got yet, hence the + 1. Refused lines take a number
                // like any other.
                EXPECT_EQ(e.LineNumber(), static_cast<int>(got.size()) + 1);
                got.push_back("+" + e.Line());
            }
        }
        EXPECT_EQ(got, c.lines);
    }
}

// Marks are the characters passed to the reader, which is why "$" does not count. Plain lines
// follow flagged ones in the table, so a flag that carried over from the line before would show.
TEST(LineReader, TellsWhetherALineHoldsAMarkOrANonAsciiByte) {
    // Short lines and lines longer than the sixteen bytes looked at together, with the mark
    // or the byte at either end, whatever ends the lines.
    const std::string longText(40, 'x');
    struct Case {
        std::string line;
        bool mark, nonAscii;
    } cases[] = {
        {"", false, false},
        {"abc", false, false},
        {"@", true, false},
        {"a;b", true, false},
        {"#" + longText, true, false},
        {longText + "#", true, false},
        {longText, false, false},
        {longText + "\xC3\xA0", false, true},
        {"\xC3\xA0" + longText + "@", true, true},
        {longText + "$", false, false},
    };
    for (std::string_view end : {"\n", "\r\n", "\r"}) {
        std::string text;
        for (const auto& c : cases) text += c.line + std::string(end);
        LineReader reader(text, {}, "@#;");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.line);
            std::string_view line;
            ASSERT_TRUE(reader.Next(line));
            EXPECT_EQ(line, c.line);
            EXPECT_EQ(reader.HasMark(), c.mark);
            EXPECT_EQ(reader.HasNonAscii(), c.nonAscii);
        }
    }
}

TEST(LineReader, WarnsAtEachLineThatHoldsAControlCharacterNamingIt) {
    // At either end of lines shorter and longer than the sixteen bytes looked at together;
    // a tab is the author's layout, not a control.
    const std::string longText(40, 'x');
    // A tab next to an accented letter must not warn. The last short line needs its explicit
    // length of 4, since the string would otherwise end before the zero byte.
    const std::string lines[] = {
        "Un titolo\x1b]0;preso\x07",
        "\x1b[2J" + longText,
        longText + "\x7f",
        longText +
            "\xc2\x9b"
            "2J città",
        "con\ttab e città",
        std::string("nul\0", 4),
        longText,
    };
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    Validator validator;
    LineReader reader(text, "Capitolo.txt", "@#;", &validator);
    std::string_view line;
    // The body is empty because the warnings are produced by reading alone.
    while (reader.Next(line)) {
    }
    const std::string prefix = "Questa linea contiene ";
    const std::vector<ValidatorMessage> expected = {
        {Level::WARNING,
         prefix + "caratteri di controllo (\\x1b, \\x07), controllare la linea: "
                  "'Un titolo\\x1b]0;preso\\x07'",
         1},
        {Level::WARNING,
         prefix + "un carattere di controllo (\\x1b), controllare la linea: '\\x1b[2J" + longText +
             "'",
         2},
        {Level::WARNING,
         prefix + "un carattere di controllo (\\x7f), controllare la linea: '" + longText +
             "\\x7f'",
         3},
        {Level::WARNING,
         prefix + "un carattere di controllo (\\x9b), controllare la linea: '" + longText +
             "\\x9b2J città'",
         4},
        {Level::WARNING,
         prefix + "un carattere di controllo (\\x00), controllare la linea: 'nul\\x00'", 6},
    };
    EXPECT_EQ(validator.Messages(), expected);
}

// The whole text must be an optional sign followed by digits, so a leading space or a trailing
// letter gives nullopt, as does a sign alone. Leading zeros do not change the base: "-0012" is
// -12. Values one past either limit are refused, not clamped.
TEST(Numbers, ParseInt32AcceptsSignsAndRefusesWhatDoesNotFit) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"+7", 7},
        {"-0012", -12},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"1a", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInt32(c.text), c.value);
    }
}
