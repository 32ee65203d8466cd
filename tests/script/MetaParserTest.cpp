/*
 * Feeds short literal texts to MetaParser::Parse and checks the Meta it returns, the warnings it
 * leaves in a Validator and the lines it logs. The validator is optional: with one, unrecognised
 * lines and badly ordered ranks become messages carrying a line number, while without one the same
 * text parses to the same result. A number that does not fit in 32 bits ends the parse with a
 * ScriptError instead of a warning. The two helpers flatten the inventory and the messages into
 * standard containers, so a single comparison covers content and order.
 */
#include <gtest/gtest.h>

#include "base/Debugger.h"
#include "base/Log.h"
#include "script/MetaParser.h"
#include "script/ScriptError.h"

using namespace bivio;

namespace {

// Dereferences the optional inventory unchecked, so a test must assert that it is present before
// calling this. The pairs come out in the container's own iteration order.
std::vector<std::pair<std::string, int>> Items(const Meta& m) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [id, item] : m.Inventory->Items) out.emplace_back(id, item.Quantity);
    return out;
}

// Tuples bring level, text and line number under one ==, so an extra, missing or reordered message
// fails the comparison too.
std::vector<std::tuple<Level, std::string, int>> Messages(const Validator& v) {
    std::vector<std::tuple<Level, std::string, int>> out;
    for (const auto& m : v.Messages()) out.emplace_back(m.GetLevel(), m.Text(), m.Line());
    return out;
}

}  // namespace

// The kept text runs from the first "[" to the last "]" of the line: "[a] [b] fine" gives "a] [b",
// and what follows the last bracket is dropped. Spaces inside the brackets survive.
TEST(MetaParser, TextLinesKeepTheBracketedTextExactly) {
    struct Case {
        const char* line;
        // A pointer to data member lets one table drive four different fields; it works because
        // they share the type std::optional<std::string>.
        std::optional<std::string> Meta::*member;
        const char* expected;
    } cases[] = {
        {"@titolo [Il [vero] tesoro]", &Meta::Title, "Il [vero] tesoro"},
        {"@TITOLO[  spazi  ] e poi", &Meta::Title, "  spazi  "},
        {"  @titolo [a] [b] fine", &Meta::Title, "a] [b"},
        {"@autore [Anna Rossi]", &Meta::Author, "Anna Rossi"},
        {"@Illustratore [Lùca]", &Meta::Graphic, "Lùca"},
        {"@musica []", &Meta::Music, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto v = std::make_shared<Validator>();
        Meta m = MetaParser::Parse(c.line, v);
        // Comparing optionals tells an absent field from an empty one: "@musica []" must give a
        // present, empty string.
        EXPECT_EQ(m.*c.member, std::optional<std::string>(c.expected));
        EXPECT_TRUE(v->Messages().empty());
    }
    // A repeated keyword is no error: the later line replaces the earlier value.
    Meta later = MetaParser::Parse("@titolo [uno]\n@titolo [due]\n");
    EXPECT_EQ(later.Title, "due");
}

// The keyword is found as a plain substring, with no word boundary needed, which is why
// "x@historyx" counts.
TEST(MetaParser, HistoryKeywordAnywhereInAnyCase) {
    for (const char* line : {"@history", "  si può tornare: @HiStOrY, sì", "x@historyx"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(MetaParser::Parse(line).HasHistory);
    }
    EXPECT_FALSE(MetaParser::Parse("@histor\n").HasHistory);
}

// The sign may touch the bracket, as in "[Novizio]-5", and text after the number is ignored, so
// "+7 extra" reads as 7. A rank without a number adds no entry and is reported as an unrecognised
// line. "Più" (7) draws no warning although "Eroe" has 100, because a rank is compared with the
// one just before it, here -5, and not with the highest so far.
TEST(MetaParser, RanksKeepFileOrderAndNeedTheirNumber) {
    auto v = std::make_shared<Validator>();
    Meta m = MetaParser::Parse(
        "@rank [Eroe] 100\n@RANK[Novizio]-5\n@rank [Senza numero]\n@rank [Più] +7 extra\n", v);
    ASSERT_TRUE(m.RankList);
    EXPECT_EQ(*m.RankList, (std::vector<Rank>{{"Eroe", 100}, {"Novizio", -5}, {"Più", 7}}));
    EXPECT_EQ(
        Messages(*v),
        (std::vector<std::tuple<Level, std::string, int>>{
            {Level::WARNING,
             "La tabella dei rank non è in ordine crescente: il rank \"Novizio\" (-5) viene dopo "
             "\"Eroe\" (100)",
             2},
            {Level::WARNING, "Questa linea non è stata riconosciuta @rank [Senza numero]", 3}}));
}

// Equal thresholds warn as well, with their own wording. The comment line between two ranks still
// counts as a line, so "Fuoco fatuo" is reported at 3.
TEST(MetaParser, RanksThatDoNotRiseWarnAtTheirLineAndKeepTheirOrder) {
    struct Case {
        std::string text;
        std::vector<std::tuple<Level, std::string, int>> messages;
    } cases[] = {
        {"@rank [A] -3\n@rank [B] 0\n@rank [C] 71\n", {}},
        {"@rank [Lanterna] 71\n; nota\n@rank [Fuoco fatuo] 30\n@rank [Faro] 90\n",
         {{Level::WARNING,
           "La tabella dei rank non è in ordine crescente: il rank \"Fuoco fatuo\" (30) viene "
           "dopo \"Lanterna\" (71)",
           3}}},
        {"@rank [A] 10\n@rank [B] 10\n",
         {{Level::WARNING,
           "La tabella dei rank non è in ordine crescente: il rank \"B\" (10) ha la stessa "
           "soglia di \"A\" (10)",
           2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto v = std::make_shared<Validator>();
        Meta m = MetaParser::Parse(c.text, v);
        EXPECT_EQ(Messages(*v), c.messages);
        // The order check just reports: parsing without a validator must build the same table.
        EXPECT_EQ(MetaParser::Parse(c.text).RankList, m.RankList);
    }
    EXPECT_EQ(MetaParser::Parse("@rank [Lanterna] 71\n@rank [Fuoco fatuo] 30\n").RankList->at(1),
              (Rank{"Fuoco fatuo", 30}));
}

// A missing quantity means 1, and a later line for the same item sets the quantity instead of
// adding to it: moneta goes 10, then 4, and keeps its place. Zero removes the item, so pane is
// gone. A lone number is a name ("42"), and digits glued to a word stay part of it ("corda3").
TEST(MetaParser, InventoryLinesFollowTheSetRules) {
    Meta m = MetaParser::Parse(
        "@inventario Spada\n@inventario moneta 10\n@inventario pane 2\n@inventario pane 0\n"
        "@inventario 42\n@INVENTARIO corda3\n@inventario moneta 4\n");
    ASSERT_TRUE(m.Inventory);
    EXPECT_EQ(Items(m), (std::vector<std::pair<std::string, int>>{
                            {"Spada", 1}, {"moneta", 4}, {"42", 1}, {"corda3", 1}}));

    // The bare keyword yields an inventory that is present but empty, which differs from having no
    // inventory line.
    Meta empty = MetaParser::Parse("@inventario\n");
    ASSERT_TRUE(empty.Inventory);
    EXPECT_TRUE(empty.Inventory->Items.empty());
}

// The comment test has to win over the other patterns: "; @history" holds a keyword that would
// otherwise match anywhere in the line.
TEST(MetaParser, CommentsAndEmptyLinesLeaveEverythingAbsent) {
    auto v = std::make_shared<Validator>();
    Meta m = MetaParser::Parse("; @titolo [no]\n\n   ; @history\r\n\r\n", v);
    EXPECT_FALSE(m.Title || m.Author || m.Graphic || m.Music || m.Inventory || m.RankList);
    EXPECT_FALSE(m.HasHistory);
    EXPECT_TRUE(v->Messages().empty());
    EXPECT_FALSE(MetaParser::Parse("").Title);
}

TEST(MetaParser, UnrecognisedLinesWarnWithTheirLineNumber) {
    auto v = std::make_shared<Validator>();
    MetaParser::Parse("\xEF\xBB\xBF@titolo [t]\r\n   \r\nboh\r@autore senza parentesi\n\n", v);
    EXPECT_EQ(
        Messages(*v),
        (std::vector<std::tuple<Level, std::string, int>>{
            {Level::WARNING, "Questa linea non è stata riconosciuta    ", 2},
            {Level::WARNING, "Questa linea non è stata riconosciuta boh", 3},
            {Level::WARNING, "Questa linea non è stata riconosciuta @autore senza parentesi", 4}}));
    EXPECT_EQ(v->CurrentLine(), 0);  // later checks do not inherit the reader's last line

    // Without a validator the same text reads silently.
    LogCapture capture;
    EXPECT_EQ(MetaParser::Parse("boh\n@titolo [t]\n").Title, "t");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(MetaParser, NumbersBeyond32BitsFailTheWholeReadingWithTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* bad;
    } cases[] = {
        {"@titolo [t]\n@rank [Eroe] 2147483648\n", 2, "@rank [Eroe] 2147483648"},
        {"\n\n@inventario moneta 99999999999\n", 3, "@inventario moneta 99999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto v = std::make_shared<Validator>();
        try {
            MetaParser::Parse(c.text, v);
            // Reached when Parse returns normally; it ends the test, so the remaining cases are
            // not tried.
            FAIL() << "no error";
        } catch (const ScriptError& e) {
            // The text comes from memory, so the file name in the error is supplied by the parser
            // itself.
            EXPECT_EQ(e.File(), "Meta.txt");
            EXPECT_EQ(e.LineNumber(), c.line);
            EXPECT_EQ(e.Line(), c.bad);
        }
        // The current line must go back to 0 even when Parse is left through an exception.
        EXPECT_EQ(v->CurrentLine(), 0);
    }
    // The lower limit itself is accepted: the range reaches one further below zero than above it.
    EXPECT_EQ(MetaParser::Parse("@rank [Fondo] -2147483648").RankList->at(0).Value,
              std::numeric_limits<std::int32_t>::min());
}

TEST(MetaParser, LogsEachRecognisedLineOnlyWhileTheSwitchIsOn) {
    const char* text =
        "; c\n@titolo [T]\n@autore [A]\n@illustratore [G]\n@musica [M]\n@history\n"
        "@rank [R] 1\n@inventario x\nboh\n";
    LogCapture startup;  // keeps "Clear Flags" out of the test output
    Debugger debugger;
    {
        // Scoped so that this capture has ended before the one for the switched-on run begins.
        LogCapture capture;
        MetaParser::Parse(text);
        EXPECT_TRUE(capture.Lines().empty());
    }
    debugger.META_LOG = true;
    LogCapture capture;
    MetaParser::Parse(text);
    // Entries follow the order of the text and repeat the line after its kind. The unrecognised
    // "boh" leaves no entry.
    EXPECT_EQ(capture.Lines(), (std::vector<LogLine>{{LogLevel::Info, "Comment ; c"},
                                                     {LogLevel::Info, "Title @titolo [T]"},
                                                     {LogLevel::Info, "Author @autore [A]"},
                                                     {LogLevel::Info, "Graphic @illustratore [G]"},
                                                     {LogLevel::Info, "Music @musica [M]"},
                                                     {LogLevel::Info, "History @history"},
                                                     {LogLevel::Info, "Rank @rank [R] 1"},
                                                     {LogLevel::Info, "Inventory @inventario x"}}));
}
