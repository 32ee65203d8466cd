#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/Limits.h"
#include "script/ChapterParser.h"
#include "script/CharacterParser.h"
#include "script/MetaParser.h"
#include "script/ScriptError.h"

using namespace bivio;

namespace {

// The three readers, each on a text that holds one line of `body` at line 2.
struct Reader {
    const char* file;
    std::function<void(std::string_view)> parse;
    std::function<std::string(const std::string& body)> textWith;
};

const Reader readers[] = {
    {"Capitolo.txt", [](std::string_view t) { ChapterParser::Parse(t); },
     [](const std::string& body) { return "#1\n" + body + "\n@fineDelFile\n"; }},
    {"Meta.txt", [](std::string_view t) { MetaParser::Parse(t); },
     [](const std::string& body) { return "@titolo [T]\n" + body + "\n"; }},
    {"Personaggi.txt", [](std::string_view t) { CharacterParser::Parse(t); },
     [](const std::string& body) {
         return "@personaggio inizio a\n" + body + "\n@personaggio fine a\n";
     }},
};

ScriptError ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const ScriptError& e) {
        return e;
    }
    ADD_FAILURE() << "no ScriptError";
    return ScriptError("");
}

}  // namespace

TEST(Limits, ALineUpToTheLongestIsReadAndALongerOneIsRefusedAtItsLine) {
    const std::string longest(Limits::MAX_LINE_BYTES, 'a');
    const std::string tooLong = longest + "a";
    const std::string message =
        "Riga troppo lunga (65537 byte, il massimo è 65536): dividerla "
        "o accorciarla";
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.file);
        EXPECT_NO_THROW(r.parse(r.textWith(longest)));
        ScriptError e = ErrorOf([&] { r.parse(r.textWith(tooLong)); });
        EXPECT_EQ(e.Diagnostic(), std::string(r.file) + ":2: error: " + message);
        EXPECT_EQ(e.Line(), tooLong);
    }
    // A paragraph's text keeps the longest line whole.
    PageMap pages = ChapterParser::Parse("#1\n" + longest + "\n");
    EXPECT_EQ(pages.at("1")->Text, longest);
    // With CR line ends too, and in a character's story, whose lines the story block reads.
    EXPECT_EQ(
        ErrorOf([&] { ChapterParser::Parse("#1\r\nok\r\n" + tooLong + "\r\n"); }).LineNumber(), 3);
    ScriptError story = ErrorOf([&] {
        CharacterParser::Parse("@personaggio inizio a\n@bio storia inizio\nuno\n" + tooLong +
                               "\n@bio storia fine\n@personaggio fine a\n");
    });
    EXPECT_EQ(story.Diagnostic(), "Personaggi.txt:4: error: " + message);
    EXPECT_EQ(story.Line(), tooLong);
}

TEST(Limits, AScriptUpToTheLargestIsReadAndALargerOneIsRefusedWhole) {
    // Comment lines of the longest length fill the file exactly.
    std::string largest;
    const std::string line = ";" + std::string(Limits::MAX_LINE_BYTES - 1, 'x') + "\n";
    while (largest.size() + line.size() <= Limits::MAX_SCRIPT_BYTES) largest += line;
    largest.append(Limits::MAX_SCRIPT_BYTES - largest.size() - 1, ';').push_back('\n');
    ASSERT_EQ(largest.size(), Limits::MAX_SCRIPT_BYTES);
    const std::string larger = largest + ";";
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.file);
        EXPECT_NO_THROW(r.parse(largest));
        ScriptError e = ErrorOf([&] { r.parse(larger); });
        EXPECT_EQ(e.Diagnostic(),
                  std::string(r.file) +
                      ": error: File troppo grande (16777217 byte, il massimo è 16777216)");
        EXPECT_EQ(e.LineNumber(), 0);
    }
}

TEST(Limits, AChapterOfTheMostParagraphsIsReadAndOneMoreIsRefusedAtItsLabel) {
    std::string chapter;
    for (std::size_t i = 1; i <= Limits::MAX_PAGES; ++i)
        chapter += "#" + std::to_string(i) + "\nx\n";
    EXPECT_EQ(ChapterParser::Parse(chapter).size(), Limits::MAX_PAGES);
    // Empty paragraphs are not kept, so they do not count; a label again is still a duplicate.
    EXPECT_EQ(ChapterParser::Parse(chapter + "#vuoto\n").size(), Limits::MAX_PAGES);
    EXPECT_EQ(ErrorOf([&] { ChapterParser::Parse(chapter + "#7\nancora\n"); }).Message(),
              "Etichetta #7 duplicata: il paragrafo esiste già alla riga 13");
    ScriptError e = ErrorOf([&] { ChapterParser::Parse(chapter + "#ultimo\nx\n"); });
    EXPECT_EQ(e.Diagnostic(), "Capitolo.txt:200001: error: Troppi paragrafi: il massimo è 100000");
    EXPECT_EQ(e.Line(), "#ultimo");
}
