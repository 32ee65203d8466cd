/*
 * Checks that the three script parsers accept input exactly at each limit and refuse it one step
 * beyond, and that invalid bytes or foreign digits end in a ScriptError with the right file, line
 * and message. Cases common to the parsers run through the readers table, which wraps one body
 * line in text that suits each parser. ErrorOf turns the thrown error into a value, so its parts
 * can be compared one by one. The expected messages spell the limits out as numbers, so a changed
 * constant in Limits needs changed texts here.
 */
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
    // Drops the parsed result, as these checks depend on whether the call throws and with what.
    std::function<void(std::string_view)> parse;
    std::function<std::string(const std::string& body)> textWith;
};

// The order matters: DigitsOfOtherScripts picks its parser by index, 0 for the chapter, 1 for Meta
// and 2 for the characters.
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

// Runs `read` and returns a copy of the ScriptError it throws. If nothing is thrown, the test is
// marked as failed and a blank error is returned, so the caller's comparisons still run.
// Exceptions of other types pass through to the test framework.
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
    // The limit counts the bytes of the line without its line end: 65536 pass, and 65537 give the
    // message below.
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
    // The newline after the paragraph's last line is not part of its text.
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
    // One ';', 65535 times 'x' and a newline make 65537 bytes, with the line itself exactly at the
    // line limit.
    const std::string line = ";" + std::string(Limits::MAX_LINE_BYTES - 1, 'x') + "\n";
    while (largest.size() + line.size() <= Limits::MAX_SCRIPT_BYTES) largest += line;
    // Fills the rest with one shorter comment. 255 full lines take 16711935 of the 16777216 bytes
    // and leave 65281: 65280 semicolons and the final newline. That stays below the line limit, so
    // the file size alone is under test.
    largest.append(Limits::MAX_SCRIPT_BYTES - largest.size() - 1, ';').push_back('\n');
    ASSERT_EQ(largest.size(), Limits::MAX_SCRIPT_BYTES);
    // A single byte more, without a line end, is enough to pass the limit.
    const std::string larger = largest + ";";
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.file);
        EXPECT_NO_THROW(r.parse(largest));
        ScriptError e = ErrorOf([&] { r.parse(larger); });
        EXPECT_EQ(e.Diagnostic(),
                  std::string(r.file) +
                      ": error: File troppo grande (16777217 byte, il massimo è 16777216)");
        // No single line is to blame, so the number is 0 and the diagnostic has no line part.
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
    // The chapter is already full here, so this also fixes the order of the checks: a repeated
    // label is reported as a duplicate, not as one paragraph too many.
    EXPECT_EQ(ErrorOf([&] { ChapterParser::Parse(chapter + "#7\nancora\n"); }).Message(),
              "Etichetta #7 duplicata: il paragrafo esiste già alla riga 13");
    ScriptError e = ErrorOf([&] { ChapterParser::Parse(chapter + "#ultimo\nx\n"); });
    EXPECT_EQ(e.Diagnostic(), "Capitolo.txt:200001: error: Troppi paragrafi: il massimo è 100000");
    EXPECT_EQ(e.Line(), "#ultimo");
}

TEST(Limits, AParagraphsChoicesAndTextLinesAndACharactersStatisticsStopAtTheirMost) {
    struct Case {
        const char* what;
        std::function<void(std::string_view)> parse;
        std::string head;  // the lines before the repeated one
        // Builds the i-th repeated line, with its newline. The index lets a case alternate two
        // forms, such as full and empty text lines, or give each statistic its own name.
        std::function<std::string(std::size_t i)> line;
        std::size_t most;
        std::string file, message;
    };
    const Case cases[] = {
        {"choices", [](std::string_view t) { ChapterParser::Parse(t); }, "#7\n",
         [](std::size_t i) {
             // Every kind of choice counts.
             return i % 2 ? "@scelta [a] #7\n" : "@endOfTheStory [f] positivo\n";
         },
         Limits::MAX_CHOICES_PER_PAGE, "Capitolo.txt",
         "Troppe scelte nel paragrafo #7 (il massimo è 1000): dividerlo in più paragrafi"},
        {"text lines", [](std::string_view t) { ChapterParser::Parse(t); }, "#7\n",
         [](std::size_t i) { return i % 2 ? "riga\n" : "\n"; }, Limits::MAX_LINES_PER_PAGE,
         "Capitolo.txt",
         "Troppe righe di testo nel paragrafo #7 (il massimo è 10000): dividerlo in più "
         "paragrafi"},
        {"statistics", [](std::string_view t) { CharacterParser::Parse(t); },
         "@personaggio inizio ada\n",
         [](std::size_t i) { return "@caratteristica s" + std::to_string(i) + " 1\n"; },
         Limits::MAX_STATS_PER_CHARACTER, "Personaggi.txt",
         "Troppe caratteristiche per il personaggio ada (il massimo è 1000): toglierne "
         "qualcuna"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.head;
        // Indexes 0 to most - 1 fill the block to its limit, and index `most` gives the one line
        // too many.
        for (std::size_t i = 0; i < c.most; ++i) text += c.line(i);
        EXPECT_NO_THROW(c.parse(text));
        const std::string extra = c.line(c.most);
        ScriptError e = ErrorOf([&] { c.parse(text + extra); });
        EXPECT_EQ(e.Diagnostic(),
                  c.file + ":" + std::to_string(c.most + 2) + ": error: " + c.message);
        // The error holds the line without its newline, while `extra` ends with one.
        EXPECT_EQ(e.Line() + "\n", extra);
    }
    // The count is per paragraph: a new label starts again.
    std::string chapter = "#1\n";
    // Two paragraphs of 10000 lines each make 20000 in the chapter. A count carried over from #1
    // would throw at the first line of #2.
    for (std::size_t i = 0; i < Limits::MAX_LINES_PER_PAGE; ++i) chapter += "x\n";
    chapter += "#2\n";
    for (std::size_t i = 0; i < Limits::MAX_LINES_PER_PAGE; ++i) chapter += "y\n";
    EXPECT_EQ(ChapterParser::Parse(chapter).size(), 2u);
}

TEST(Readers, TextThatIsNotUtf8FailsAtItsLineInEveryFile) {
    const std::string message =
        "Il testo non è UTF-8 valido: salvare il file con la codifica UTF-8";
    // Different ways to break UTF-8: a lead byte without its continuation, an overlong form, a
    // surrogate, a code point above U+10FFFF, and bytes that UTF-8 does not use.
    const std::string bad[] = {"citt\xE0", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                               "\xFF\xFE"};
    for (const Reader& r : readers)
        for (const auto& body : bad) {
            SCOPED_TRACE(std::string(r.file) + " " + body);
            ScriptError e = ErrorOf([&] { r.parse(r.textWith(body)); });
            EXPECT_EQ(e.Diagnostic(), std::string(r.file) + ":2: error: " + message);
            // The error keeps the offending bytes unchanged, without repair or replacement.
            EXPECT_EQ(e.Line(), body);
        }
    // Inside a character's story, and on the line that would end it: the same error, not a
    // story without its end.
    for (const char* story : {"@bio storia inizio\nc'era una volta\xE0\n@bio storia fine\n",
                              "@bio storia inizio\nc'era una volta\n@bio storia fine\xE0\n"}) {
        SCOPED_TRACE(story);
        ScriptError e = ErrorOf([&] {
            CharacterParser::Parse(std::string("@personaggio inizio a\n") + story +
                                   "@personaggio fine a\n");
        });
        EXPECT_EQ(e.Message(), message);
        EXPECT_EQ(e.LineNumber(), std::string(story).find("fine\xE0") != std::string::npos ? 4 : 3);
    }
}

TEST(Readers, DigitsOfOtherScriptsAreNoNumber) {
    // "٣" and "٤٢": Arabic-Indic digits, which the patterns' \d takes.
    const std::string three = "\xD9\xA3", fortyTwo = "\xD9\xA4\xD9\xA2";
    // The pairs refer to the entries of the readers table and do not copy them.
    const std::pair<const Reader&, std::string> rows[] = {
        {readers[0], "@distintivo a [b] " + three},
        {readers[0], "@modificatore PERSONAGGIO vita -" + three},
        {readers[1], "@rank [Eroe] " + fortyTwo},
        {readers[1], "@inventario spada " + three},
        {readers[2], "@caratteristica vita +" + fortyTwo},
    };
    for (const auto& [r, body] : rows) {
        SCOPED_TRACE(body);
        ScriptError e = ErrorOf([&] { r.parse(r.textWith(body)); });
        EXPECT_EQ(e.File(), r.file);
        EXPECT_EQ(e.LineNumber(), 2);
        // The quoted value differs from row to row, so just the fixed start and end of the message
        // are compared here.
        EXPECT_TRUE(e.Message().starts_with("il valore \""));
        EXPECT_TRUE(e.Message().ends_with("\" non è un numero: scriverlo con le cifre da 0 a 9"))
            << e.Message();
    }
    // With one exact value: the sign is quoted together with the digits.
    EXPECT_EQ(ErrorOf([] {
                  ChapterParser::Parse("#1\n@distintivo a [b] -" + std::string("\xD9\xA3") + "\n");
              }).Message(),
              "il valore \"-\xD9\xA3\" non è un numero: scriverlo con le cifre da 0 a 9");
    // Digits beyond 32 bits are still out of range.
    EXPECT_EQ(ErrorOf([] { MetaParser::Parse("@rank [x] 99999999999\n"); }).Message(),
              "il numero 99999999999 non sta in 32 bit");
}
