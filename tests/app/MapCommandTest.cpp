// `bivio map` end to end: the built program on the bundled book and on fixture folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "model/Limits.h"
#include "script/ChapterParser.h"
#include "testing/Spawn.h"
#include "testing/TempDir.h"
#include "testing/WellFormedXml.h"

namespace {

namespace fs = std::filesystem;

const std::string fixtures = BIVIO_FIXTURES_DIR;
// Adjacent literals are joined by the compiler, so BIVIO_RESOURCES_DIR has to expand to a string
// literal.
const std::string bundled = BIVIO_RESOURCES_DIR "/Book";

// Takes the arguments by value so that the program's path can go in front without touching the
// caller's list. Callers pass only what follows the program name.
bivio::test::SpawnResult Bivio(std::vector<std::string> args) {
    args.insert(args.begin(), BIVIO_BINARY);
    return bivio::test::SpawnAndCapture(args);
}

// Reads in binary so that PNG and PDF bytes arrive unchanged. A file that cannot be opened gives
// an empty string with no error of its own, so callers notice it only by comparing the content.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of `bivio check` about the chapter: what the map prints on stderr.
std::string CheckChapterLines(const std::string& dir) {
    // Only standard output is filtered, and the exit status is not looked at, since the books
    // passed here are expected to have faults. getline drops the line end and the loop puts it
    // back, so the result can be compared whole with the map's stderr.
    std::istringstream out(Bivio({"check", dir}).out);
    std::string lines, line;
    while (std::getline(out, line))
        if (line.starts_with("Capitolo.txt")) lines += line + "\n";
    return lines;
}

// Nodes are keyed by name, so two maps compare equal whatever order they were drawn in.
struct SvgMap {
    // Node name (the paragraph label) to the title of its link.
    std::map<std::string, std::string> nodes;
    // A vector in document order: edges with the same text each keep an entry, which the count
    // against the paragraphs relies on.
    std::vector<std::string> edgeTooltips;
};

// Every map drawn as SVG is read here: it must be XML a browser opens.
SvgMap ParseSvg(const std::string& svg) {
    SvgMap map;
    // pugixml accepts some text that is not well-formed, so a successful load alone would not
    // prove the point. The checks are EXPECT because gtest's fatal assertions cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(bivio::test::WellFormedXml(svg));
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(svg.data(), svg.size());
    EXPECT_TRUE(parsed) << parsed.description();
    for (const auto& hit : doc.select_nodes("//g[@class='node']")) {
        pugi::xml_node g = hit.node();
        std::string name = g.child("title").text().get();
        // Checked before the assignment below, which would otherwise overwrite the first of two
        // nodes with the same name and hide the duplicate.
        EXPECT_FALSE(map.nodes.contains(name)) << name;
        // The link is searched at any depth inside the group. pugixml does not resolve namespaces,
        // so the attribute is found by its full prefixed name; a node without a link gets an empty
        // title, not a crash.
        map.nodes[name] = g.select_node(".//a").node().attribute("xlink:title").value();
    }
    // An edge without a link is not skipped: it adds an empty tooltip, which a caller can then
    // detect.
    for (const auto& hit : doc.select_nodes("//g[@class='edge']"))
        map.edgeTooltips.push_back(
            hit.node().select_node(".//a").node().attribute("xlink:title").value());
    return map;
}

}  // namespace

TEST(MapCommand, BundledBookSvgHoldsOneNodePerParagraphTitledWithItsLine) {
    bivio::test::TempDir dir;
    const fs::path svg = dir / "mappa.svg";
    auto r = Bivio({"map", bundled, "-o", svg.string()});
    // Fatal, because everything below reads the file this run should have written.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");  // the bundled book is clean

    SvgMap map = ParseSvg(ReadFile(svg));
    // The expected lines come from parsing the same chapter in this process, so editing the
    // bundled book does not break the test. A paragraph with SourceLine 12 is expected as
    // "Capitolo.txt:12".
    const bivio::PageMap pages = bivio::ChapterParser::Parse(ReadFile(bundled + "/Capitolo.txt"));
    std::map<std::string, std::string> expected;
    for (const auto& [label, page] : pages)
        expected[label] = "Capitolo.txt:" + std::to_string(page->SourceLine);
    // Without this, two empty maps would compare equal and the test would pass having checked
    // nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(map.nodes, expected);
    // Every way out carries its button text (or, for a jump, its condition).
    EXPECT_GT(map.edgeTooltips.size(), expected.size());
    for (const auto& tip : map.edgeTooltips) EXPECT_FALSE(tip.empty());
    // Relies on the bundled book having a paragraph labelled 1, as the result of find is
    // dereferenced directly.
    for (const auto& choice : (*pages.find("1"))->Choices)
        EXPECT_NE(std::find(map.edgeTooltips.begin(), map.edgeTooltips.end(), choice->Text),
                  map.edgeTooltips.end())
            << choice->Text;
}

TEST(MapCommand, TheFormatFollowsTheFileNameOrTheOption) {
    bivio::test::TempDir dir;
    struct Case {
        std::vector<std::string> args;  // after "map BOOK"
        std::string file;               // where the map is; empty for standard output
        std::string start;
    };
    // The escape in "\x89PNG" ends at P, which is no hex digit, so it stands for one byte. "m.PDF"
    // shows that the extension's case does not matter, the empty argument list that SVG on
    // standard output is the default, and the last case that --format wins over a file name ending
    // in .svg.
    const Case cases[] = {
        {{"-o", (dir / "m.png").string()}, (dir / "m.png").string(), "\x89PNG\r\n"},
        {{"-o", (dir / "m.PDF").string()}, (dir / "m.PDF").string(), "%PDF-"},
        {{"-o", (dir / "m.dot").string()},
         (dir / "m.dot").string(),
         "digraph \"La Lanterna di Vetrovecchio\" {\n"},
        {{"-o", (dir / "m.svg").string()}, (dir / "m.svg").string(), "<?xml"},
        {{}, "", "<?xml"},
        {{"--format", "dot"}, "", "digraph "},
        {{"--format", "png", "-o", (dir / "picture.svg").string()},
         (dir / "picture.svg").string(),
         "\x89PNG"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"map", bundled};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(args.back());
        auto r = Bivio(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string data = c.file.empty() ? r.out : ReadFile(c.file);
        // Only the first 40 bytes are shown on failure, as the data may be a whole binary picture.
        EXPECT_TRUE(data.starts_with(c.start)) << data.substr(0, 40);
        // The result is dropped: the expectations inside ParseSvg are the check.
        if (c.start == "<?xml") ParseSvg(data);
        if (!c.file.empty()) {
            EXPECT_EQ(r.out, "");
        }
    }
}

TEST(MapCommand, AChapterThatCannotBeReadGivesTheCheckMessagesAndNoMap) {
    bivio::test::TempDir dir;
    fs::create_directories(dir / "no-chapter");
    fs::create_directories(dir / "duplicate");
    std::ofstream(dir / "duplicate" / "Capitolo.txt")
        << "#1\n@scelta [Avanti] #1\n#1\n@endOfTheStory [Fine] positivo\n@fineDelFile\n";
    const std::pair<fs::path, std::string> cases[] = {
        {dir / "nowhere", "Capitolo.txt: error: La directory non è stata trovata!\n"},
        {dir / "no-chapter", "Capitolo.txt: error: Il file non è stato trovato!\n"},
        {dir / "duplicate", CheckChapterLines((dir / "duplicate").string())},
    };
    for (const auto& [book, messages] : cases) {
        SCOPED_TRACE(book.string());
        const fs::path out = dir / "mappa.svg";
        auto r = Bivio({"map", book.string(), "-o", out.string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, messages);
        EXPECT_FALSE(fs::exists(out));
    }
    // Pins the message itself: had CheckChapterLines found nothing, the comparison in the loop
    // would only have shown that stderr was empty.
    EXPECT_TRUE(
        CheckChapterLines((dir / "duplicate").string()).starts_with("Capitolo.txt:3: error: "));
}

TEST(MapCommand, ABookWithWarningsOrErrorsIsStillDrawn) {
    bivio::test::TempDir dir;
    fs::create_directories(dir / "no-start");
    std::ofstream(dir / "no-start" / "Capitolo.txt")
        << "#2\n@scelta [Avanti] #3\n#3\n@endOfTheStory [Fine] positivo\n@fineDelFile\n";
    struct Case {
        std::string book;
        std::string messages;
        std::set<std::string> nodes;
    };
    const Case cases[] = {
        {(dir / "no-start").string(),
         "Capitolo.txt: warning: Paragrafo di partenza #1 non trovato!\n",
         {"2", "3"}},
        // Missing targets and paragraphs nothing reaches are drawn: that is what a map shows.
        {fixtures + "/broken-book",
         CheckChapterLines(fixtures + "/broken-book"),
         {"1", "2", "3", "4", "manca", "fine-forza"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.book);
        // With no -o the SVG goes to standard output while the messages go to stderr, so the
        // picture can be parsed even when the book has faults.
        auto r = Bivio({"map", c.book});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.messages);
        std::set<std::string> nodes;
        for (const auto& [name, title] : ParseSvg(r.out).nodes) nodes.insert(name);
        EXPECT_EQ(nodes, c.nodes);
    }
}

TEST(MapCommand, FromAndDepthDrawTheParagraphsAround) {
    // Depth counts links away from --from: 0 keeps paragraph 6 alone, 1 adds 2 and 4, 2 adds 1, 3
    // and 5.
    const std::pair<std::string, std::set<std::string>> cases[] = {
        {"0", {"6"}},
        {"1", {"2", "4", "6"}},
        {"2", {"1", "2", "3", "4", "5", "6"}},
    };
    for (const auto& [depth, expected] : cases) {
        SCOPED_TRACE(depth);
        auto r = Bivio({"map", fixtures + "/map-book", "--from", "6", "--depth", depth});
        ASSERT_EQ(r.status, 0) << r.err;
        std::set<std::string> nodes;
        for (const auto& [name, title] : ParseSvg(r.out).nodes) nodes.insert(name);
        EXPECT_EQ(nodes, expected);
    }
}

// The node statements of a DOT text that carry `mark`, by label.
std::set<std::string> NodesMarked(const std::string& dot, const std::string& mark) {
    std::set<std::string> labels;
    std::istringstream lines(dot);
    std::string line;
    // A node statement starts with four spaces and a quote, so its label begins at position 5. For
    // a line starting with "2" in quotes, the closing quote is at 6 and the length is 6 - 5 = 1.
    // Edges start the same way and are told apart by the arrow.
    while (std::getline(lines, line))
        if (line.starts_with("    \"") && line.find(" -> ") == std::string::npos &&
            line.find(mark) != std::string::npos)
            labels.insert(line.substr(5, line.find('"', 5) - 5));
    return labels;
}

TEST(MapCommand, ExploreMarksWhatTheLinksReachButNoGameDoes) {
    const std::string never = "mai raggiunto giocando";
    // The treasure's door needs a strength no character has: #2 is linked, never played.
    auto r = Bivio({"map", fixtures + "/explore-ending", "--explore", "--format", "dot"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(NodesMarked(r.out, never), std::set<std::string>{"2"});
    EXPECT_EQ(NodesMarked(r.out, "dashed"), std::set<std::string>{"2"});
    // Without the search nothing is marked; the bundled book's every paragraph is played.
    r = Bivio({"map", fixtures + "/explore-ending", "--format", "dot"});
    EXPECT_TRUE(NodesMarked(r.out, never).empty());
    r = Bivio({"map", bundled, "--explore", "--format", "dot"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(NodesMarked(r.out, never).empty());
    // A search cut short proves nothing: it says so and marks nothing.
    r = Bivio(
        {"map", fixtures + "/explore-ending", "--explore", "--max-states", "1", "--format", "dot"});
    // Reaching --max-states is not a failure: the map is still written with status 0, and the
    // notice goes to stderr.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("la ricerca si è fermata"), std::string::npos) << r.err;
    EXPECT_TRUE(NodesMarked(r.out, never).empty());
}

TEST(MapCommand, BadUsageExitsWithTwoAndWritesNothing) {
    bivio::test::TempDir dir;
    const std::string out = (dir / "mappa.svg").string();
    // --depth is refused without --from, and --max-states without --explore.
    const std::vector<std::string> cases[] = {
        {"map", bundled, "-o", (dir / "mappa.jpg").string()},
        {"map", bundled, "-o", out, "--from", "999"},
        {"map", bundled, "-o", out, "--depth", "2"},
        {"map", bundled, "-o", out, "--from", "1", "--depth", "-1"},
        {"map", bundled, "-o", out, "--engine", "matita"},
        {"map", bundled, "-o", out, "--format", "gif"},
        {"map", bundled, "-o", out, "--max-states", "10"},
        {"map"},
    };
    for (const auto& args : cases) {
        // Index 4 is the option after "-o" and its file. Shorter command lines are named by their
        // last argument instead.
        SCOPED_TRACE(args.size() > 4 ? args[4] : args.back());
        auto r = Bivio(args);
        // Status 2 is for a wrong command line; a book that cannot be read or is too large to draw
        // gives 1.
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_FALSE(r.err.empty());
        EXPECT_FALSE(fs::exists(dir / "mappa.svg"));
        EXPECT_FALSE(fs::exists(dir / "mappa.jpg"));
    }
}

TEST(MapCommand, ABookWithoutTitleIsNamedAfterItsFolder) {
    bivio::test::TempDir dir;
    const fs::path book = dir / "libro-senza-titolo";
    fs::create_directories(book);
    std::ofstream(book / "Capitolo.txt") << "#1\n@endOfTheStory [Fine] positivo\n@fineDelFile\n";
    // With a trailing slash the path's last component is empty, and with "/." it is a dot, so the
    // folder's name cannot be taken straight from either.
    for (const std::string& path : {book.string(), book.string() + "/", book.string() + "/."}) {
        SCOPED_TRACE(path);
        auto r = Bivio({"map", path, "--format", "dot"});
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.out.starts_with("digraph \"libro-senza-titolo\" {\n")) << r.out.substr(0, 40);
    }
}

TEST(MapCommand, EntitiesInTheTitleAndTheTextsGiveAnSvgABrowserOpens) {
    // The title reads in the picture's title as written; Graphviz reads the labels' and the
    // tooltips' entities itself.
    bivio::test::TempDir dir;
    const fs::path book = dir / "libro";
    fs::create_directories(book);
    const std::string title = "Caff&egrave; &nbsp;e <b>fumo</b> & co &amp;egrave;";
    std::ofstream(book / "Meta.txt") << "@titolo [" << title << "]\n";
    std::ofstream(book / "Capitolo.txt")
        << "#1\nIl caff&egrave; &amp;egrave;\n@scelta [Vai&nbsp;via &egrave;] #2\n"
           "#2\n@endOfTheStory [Fine &lt;3] positivo\n@fineDelFile\n";
    auto r = Bivio({"map", book.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // XML predefines only five entities, so an &egrave; or &nbsp; copied raw into the picture
    // would fail the well-formedness check here.
    SvgMap map = ParseSvg(r.out);
    EXPECT_EQ(map.nodes.size(), 2u);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(r.out.c_str()));
    // Parsing undoes one level of escaping, so the title must come back character for character,
    // with &amp;egrave; still written that way. The path selects the outer group's title, not
    // those of the nodes.
    EXPECT_EQ(std::string(doc.select_node("/svg/g/title").node().text().get()), title);
}

TEST(MapCommand, AMapLargerThanItsLimitIsNotDrawnButItsPartsAndItsTextAre) {
    // One paragraph more than the limit, in a chain.
    bivio::test::TempDir dir;
    const fs::path book = dir / "grande";
    fs::create_directories(book);
    {
        // The enclosing block closes the stream, so the whole chapter is on disk before the first
        // run.
        std::ofstream chapter(book / "Capitolo.txt");
        const std::size_t n = bivio::Limits::MAX_MAP_NODES + 1;
        // Paragraphs 1 to n - 1 each link to the next, and n is the ending written after the loop,
        // so no link lacks its target.
        for (std::size_t i = 1; i < n; ++i)
            chapter << "#" << i << "\n@scelta [Avanti] #" << i + 1 << "\n";
        chapter << "#" << n << "\n@endOfTheStory [Fine] positivo\n@fineDelFile\n";
    }
    const fs::path svg = dir / "mappa.svg";
    auto r = Bivio({"map", book.string(), "-o", svg.string()});
    EXPECT_EQ(r.status, 1);
    // The numbers are written out, so changing MAX_MAP_NODES means changing this text and the
    // "10001" looked for below.
    EXPECT_EQ(r.err,
              "bivio map: the map has 10001 paragraphs, more than the 10000 it draws: "
              "draw part of it with --from LABEL --depth N, or write the graph text "
              "with --format dot\n");
    EXPECT_FALSE(fs::exists(svg));
    // The graph text is not laid out: it is written whatever the size.
    r = Bivio({"map", book.string(), "--format", "dot"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"10001\" [label="), std::string::npos);
    // A part of it is drawn.
    r = Bivio({"map", book.string(), "--from", "5000", "--depth", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::set<std::string> nodes;
    for (const auto& [name, title] : ParseSvg(r.out).nodes) nodes.insert(name);
    // Two steps are followed backwards as well as forwards: 5000 - 2 to 5000 + 2.
    EXPECT_EQ(nodes, (std::set<std::string>{"4998", "4999", "5000", "5001", "5002"}));
}
