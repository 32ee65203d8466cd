// The story map: the graph of a fixture book compared whole, reachability, neighbourhoods,
// the opening words of a node, and the drawing through Graphviz.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <set>
#include <sstream>

#include "author/MapRenderer.h"
#include "author/StoryMap.h"
#include "script/ChapterParser.h"
#include "testing/WellFormedXml.h"

using namespace bivio;

namespace {

// Binary mode hands the parser the bytes as stored, line ends included. A file that can't be
// opened gives an empty string rather than an error, so a wrong fixture path shows up as a failed
// comparison in the test.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each call gets its own Validator, so what one chapter makes it record can't reach the next case.
// The Validator isn't handed back: the tests see a chapter's faults only as they show in the map.
StoryMap MapOf(std::string_view chapter) {
    return StoryMap::Build(ChapterParser::Parse(chapter, std::make_shared<Validator>()));
}

// The filter is a plain function pointer, so a lambda passed here must capture nothing. The set
// drops node order and repeated labels: callers compare which labels are there, not how they are
// listed.
std::set<std::string> Labels(const StoryMap& map, bool (*keep)(const StoryMapNode&)) {
    std::set<std::string> out;
    for (const auto& n : map.Nodes())
        if (keep(n)) out.insert(n.Label);
    return out;
}

std::set<std::string> AllLabels(const StoryMap& map) {
    return Labels(map, [](const StoryMapNode&) { return true; });
}

// Targets that no paragraph defines are left out. A chapter whose paragraph 2 points to an
// undefined 1 therefore gives {"2"} and not {"1", "2"}.
std::set<std::string> Unreachable(const StoryMap& map) {
    return Labels(map, [](const StoryMapNode& n) { return !n.Reachable && !n.Missing; });
}

}  // namespace

// Every kind of way out, merged ways, a missing target, an unreachable ending, markup and
// the characters DOT escapes.
TEST(StoryMap, FixtureBookGivesThisGraph) {
    StoryMap map = MapOf(ReadFile(BIVIO_FIXTURES_DIR "/map-book/Capitolo.txt"));
    StoryMapStyle style;
    style.Title = "Mappa di prova";
    // The expected URLs are this href followed by "#L" and the node's line, as in Capitolo.txt#L2
    // for paragraph 1.
    style.ChapterHref = "Capitolo.txt";
    // The whole text is compared, so the order of nodes, edges and attributes counts too. In the
    // raw string \n is a backslash and an n, the escape DOT itself reads as a line break. Ways
    // between the same two nodes are merged into one edge: the two choices from 1 to 2 share a
    // tooltip, and the two answers from 3 to 4 give "= luna / altrimenti". The missing 99 gets a
    // node, but no URL or tooltip, having no line of its own.
    EXPECT_EQ(map.ToDot(style), R"DOT(digraph "Mappa di prova" {
    graph [label="Mappa di prova", labelloc=t, fontsize=18, fontname="sans-serif", layout="dot", outputorder=edgesfirst, rankdir=TB, nodesep=0.3, ranksep=0.5];
    node [shape=box, style="rounded,filled", fillcolor="#ffffff", color="#455a64", fontname="sans-serif", fontsize=10, margin="0.12,0.06"];
    edge [color="#455a64", fontname="sans-serif", fontsize=9, arrowsize=0.7];
    "1" [label="#1\nsalvataggio\nLa prima pagina, con un\n\"titolo\" e una barra \\…", color="#1565c0", penwidth=3, tooltip="Capitolo.txt:2", URL="Capitolo.txt#L2"];
    "2" [label="#2\ndomanda\nLa porta.", fillcolor="#fff8e1", tooltip="Capitolo.txt:11", URL="Capitolo.txt#L11"];
    "3" [label="#3\ndomanda\nIl mercato.", fillcolor="#fff8e1", tooltip="Capitolo.txt:16", URL="Capitolo.txt#L16"];
    "4" [label="#4\nprova dadi", fillcolor="#ede7f6", tooltip="Capitolo.txt:20", URL="Capitolo.txt#L20"];
    "5" [label="#5\nfine positiva · punteggio 30\n«Il ritorno»\nLa fine buona.", shape=tripleoctagon, style="filled", fillcolor="#c8e6c9", color="#b8860b", tooltip="Capitolo.txt:23", URL="Capitolo.txt#L23"];
    "6" [label="#6\nfine negativa\n«La caduta»", shape=octagon, style="filled", fillcolor="#ffcdd2", color="#c62828", tooltip="Capitolo.txt:27", URL="Capitolo.txt#L27"];
    "7" [label="#7\nfine positiva · irraggiungibile\n«Un finale dimenticato»\nNessuno arriva qui.", shape=doubleoctagon, style="filled", fillcolor="#eeeeee", color="#9e9e9e", fontcolor="#757575", tooltip="Capitolo.txt:30", URL="Capitolo.txt#L30"];
    "99" [label="#99\nparagrafo mancante", style="rounded,dashed", color="#c62828", fontcolor="#c62828"];
    "1" -> "2" [tooltip="Vai alla porta\nEntra \"piano\""];
    "1" -> "3" [color="#8d6e63", arrowhead=onormal, tooltip="Compra la mappa"];
    "1" -> "4" [label="2.5 s", color="#ef6c00", fontcolor="#ef6c00", style=dashed, tooltip="Corri!"];
    "1" -> "99" [tooltip="Verso il nulla"];
    "2" -> "3" [label="= 3", color="#b8860b", fontcolor="#b8860b", tooltip="Quanti passi?"];
    "2" -> "4" [label="> 3", color="#b8860b", fontcolor="#b8860b", tooltip="Quanti passi?"];
    "2" -> "5" [label="altrimenti", color="#b8860b", fontcolor="#b8860b", style=dotted, tooltip="Quanti passi?"];
    "2" -> "6" [label="se vita <= 0", color="#6a1b9a", fontcolor="#6a1b9a", style=dashed, arrowhead=vee, tooltip="se vita <= 0"];
    "3" -> "4" [label="= luna / altrimenti", color="#b8860b", fontcolor="#b8860b", tooltip="La parola d'ordine?"];
    "4" -> "5" [label="successo", color="#2e7d32", fontcolor="#2e7d32", tooltip="Salta il fosso"];
    "4" -> "6" [label="fallimento", color="#c62828", fontcolor="#c62828", tooltip="Salta il fosso"];
}
)DOT");
}

// The walk starts at the paragraph labelled 1, wherever it stands, and without one nothing is
// reached. A conditional jump counts as a way through without its condition being weighed.
TEST(StoryMap, ReachabilityFollowsChoicesAndJumpsFromTheFirstParagraph) {
    struct Case {
        const char* name;
        const char* chapter;
        std::set<std::string> unreachable;
    };
    // Having a way in isn't enough to be reached. In the second case 2 and 3 lead to each other
    // and 3 leads to 4, yet no path comes from 1, so all three are listed. In the first case 3 is
    // entered only by the jump from 2, and the list is empty.
    const Case cases[] = {
        {"a paragraph reached only by a jump",
         "#1\n@scelta [a] #2\n#2\n@modificatore personaggio vita -1 @dopoModifica personaggio "
         "vita MINORE 0 #3\n@scelta [b] #4\n#3\n@endOfTheStory [x] negativo\n#4\n@endOfTheStory "
         "[y] positivo\n@fineDelFile\n",
         {}},
        {"a loop nothing enters, and a paragraph only it reaches",
         "#1\n@endOfTheStory [x] negativo\n#2\n@scelta [a] #3\n#3\n@scelta [b] #2\n@scelta [c] "
         "#4\n#4\n@endOfTheStory [y] positivo\n@fineDelFile\n",
         {"2", "3", "4"}},
        {"no paragraph 1: nothing is reached",
         "#2\n@scelta [a] #3\n#3\n@endOfTheStory [y] positivo\n@fineDelFile\n",
         {"2", "3"}},
        {"a paragraph 1 that only a choice names is missing, not a start",
         "#2\n@scelta [a] #1\n@fineDelFile\n",
         {"2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Unreachable(MapOf(c.chapter)), c.unreachable);
    }
}

// Text ahead of any label still becomes a node, with an empty label. It isn't the start: paragraph
// 1 exists and nothing leads to the unlabelled text, hence "irraggiungibile" in its drawing.
TEST(StoryMap, TextBeforeTheFirstLabelIsANodeWithAName) {
    StoryMap map = MapOf("Testo senza etichetta.\n#1\n@endOfTheStory [x] positivo\n@fineDelFile\n");
    ASSERT_EQ(map.Nodes().size(), 2u);
    EXPECT_EQ(map.Nodes()[0].Label, "");
    // The search text opens with the four-space indent, which ties it to the start of a node's
    // statement. It stops after the label, so the node's other attributes are free to change
    // without breaking this test.
    EXPECT_NE(map.ToDot({}).find("    \"#\" [label=\"(senza etichetta)\\nirraggiungibile\\nTesto "
                                 "senza etichetta.\""),
              std::string::npos);
}

// Depth counts steps along edges taken in either direction. The part then keeps every edge of the
// book whose two ends are both in it, not just the edges walked.
TEST(StoryMap, NeighbourhoodFollowsEdgesEitherWay) {
    StoryMap map = MapOf(ReadFile(BIVIO_FIXTURES_DIR "/map-book/Capitolo.txt"));
    struct Case {
        const char* label;
        int depth;
        std::set<std::string> nodes;
        std::size_t edges;
    };
    // For "6" at depth 1, the edges 2-6 and 4-6 bring in 2 and 4, and the edge 2-4 comes along
    // because both its ends are present: three edges. For "99" at depth 2, the first step goes
    // back to 1 and the second on to 2, 3 and 4; with 1-99, 1-2, 1-3, 1-4, 2-3, 2-4 and 3-4 that
    // makes seven.
    const Case cases[] = {
        {"4", 0, {"4"}, 0},
        {"4", 1, {"1", "2", "3", "4", "5", "6"}, 10},  // all but the way to the missing #99
        {"6", 1, {"2", "4", "6"}, 3},
        {"99", 2, {"1", "2", "3", "4", "99"}, 7},
        {"7", 5, {"7"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " depth " + std::to_string(c.depth));
        auto part = map.Neighbourhood(c.label, c.depth);
        // The result is dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(part);
        EXPECT_EQ(AllLabels(*part), c.nodes);
        EXPECT_EQ(part->Edges().size(), c.edges);
        // Reachability is the whole book's, not the part's.
        for (const auto& n : part->Nodes())
            EXPECT_EQ(n.Reachable, map.Nodes()[*map.Find(n.Label)].Reachable) << n.Label;
    }
    // A label the map doesn't hold gives no result, unlike "7" above, which has no edges and gives
    // a part of one node.
    EXPECT_FALSE(map.Neighbourhood("42", 1));
}

TEST(StoryMap, OpeningIsTheFirstWordsOnTwoShortLines) {
    struct Case {
        const char* text;
        std::vector<std::string> opening;
    };
    // Tags go, and runs of spaces and line breaks become one space. "perché perché perché" is 20
    // code points and " città" would make 26, so the word moves to the second line. In the long
    // text "cinque sei sette otto" is 21 and " nove" would make 26; with no third line, the rest
    // becomes an ellipsis. A single word over 24 is cut at 24, with the ellipsis added beyond that
    // count. Empty text gives no lines, not one empty line.
    const Case cases[] = {
        {"Breve.", {"Breve."}},
        {"", {}},
        {"<b>Grassetto</b>   e\n\n<i>corsivo</i>", {"Grassetto e corsivo"}},
        // 24 code points fill a line; accented letters count once.
        {"perché perché perché città", {"perché perché perché", "città"}},
        {"uno due tre quattro cinque sei sette otto nove dieci undici",
         {"uno due tre quattro", "cinque sei sette otto…"}},
        {"Precipitevolissimevolmente-assai detto", {"Precipitevolissimevolmen…"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        StoryMap map = MapOf(std::string("#1\n") + c.text + "\n@endOfTheStory [x] positivo\n" +
                             "@fineDelFile\n");
        ASSERT_EQ(map.Nodes().size(), 1u);
        EXPECT_EQ(map.Nodes()[0].Opening, c.opening);
    }
}

TEST(StoryMap, LargeMapsTakeTheForceDirectedLayout) {
    // Builds n paragraphs, each with one choice leading to the next, and an ending in the last. No
    // target is missing, so the map has exactly n nodes and the limit can be tested to the node.
    auto chain = [](int n) {
        std::string text;
        for (int i = 1; i < n; ++i)
            text += "#" + std::to_string(i) + "\n@scelta [a] #" + std::to_string(i + 1) + "\n";
        return text + "#" + std::to_string(n) + "\n@endOfTheStory [x] positivo\n@fineDelFile\n";
    };
    // The limit is inclusive: a map of exactly LAYERED_LIMIT nodes still takes "dot", and one node
    // more switches to "sfdp".
    EXPECT_EQ(MapOf(chain(StoryMap::LAYERED_LIMIT)).DefaultEngine(), "dot");
    StoryMap large = MapOf(chain(StoryMap::LAYERED_LIMIT + 1));
    EXPECT_EQ(large.DefaultEngine(), "sfdp");
    EXPECT_NE(large.ToDot({}).find("layout=\"sfdp\", outputorder=edgesfirst, overlap=scale"),
              std::string::npos);
}

TEST(MapRenderer, FormatFromTheFileName) {
    // The extension is matched without regard to case, and only within the last part of the path:
    // the dot in "a.svg/map" belongs to a folder. A name ending in a bare dot has no format.
    const std::pair<const char*, std::optional<MapFormat>> cases[] = {
        {"map.svg", MapFormat::SVG},     {"out/Mappa.PNG", MapFormat::PNG},
        {"a.b/map.pdf", MapFormat::PDF}, {"map.dot", MapFormat::DOT},
        {"map.jpg", std::nullopt},       {"a.svg/map", std::nullopt},
        {"map", std::nullopt},           {"map.", std::nullopt},
    };
    for (const auto& [path, format] : cases) EXPECT_EQ(MapFormatOfPath(path), format) << path;
}

// The drawing is linked into the tests: they hand it in instead of loading the module.
struct MapDrawingLinkedIn : ::testing::Environment {
    void SetUp() override { MapRenderer::Use(bivio_map_module()); }
};
// The variable is there only to make the call during static initialisation, before the tests run.
// GoogleTest owns the environment from then on, so it must not be deleted here.
const auto* const linkedIn = ::testing::AddGlobalTestEnvironment(new MapDrawingLinkedIn);

TEST(MapRenderer, DrawsEachFormat) {
    const std::string dot = "digraph \"t\" { \"1\" -> \"2\" [tooltip=\"via\"]; }\n";
    // The opening bytes that identify each format. Only these are compared, since the rest of a
    // drawing may differ between Graphviz builds.
    const std::pair<MapFormat, std::string> starts[] = {
        {MapFormat::SVG, "<?xml"}, {MapFormat::PNG, "\x89PNG"}, {MapFormat::PDF, "%PDF-"}};
    for (const auto& [format, start] : starts) {
        SCOPED_TRACE(std::string(MapFormatName(format)));
        MapDrawing drawing = MapRenderer::Draw(dot, "dot", format);
        ASSERT_TRUE(drawing.Ok);
        EXPECT_TRUE(drawing.Data.starts_with(start));
        EXPECT_TRUE(drawing.Messages.empty());
        if (format == MapFormat::SVG) EXPECT_TRUE(test::WellFormedXml(drawing.Data));
    }
    // DOT is the one format that comes back as the very text handed in.
    MapDrawing text = MapRenderer::Draw(dot, "dot", MapFormat::DOT);
    EXPECT_TRUE(text.Ok);
    EXPECT_EQ(text.Data, dot);
}

// Width and height of a PNG, from its header.
std::pair<unsigned, unsigned> PngSize(const std::string& png) {
    // Reads four bytes, most significant first. The cast to unsigned char matters: where char is
    // signed, a byte of 0x80 or more would otherwise extend its sign over the higher bits.
    auto at = [&png](std::size_t i) {
        unsigned v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(png[i + k]);
        return v;
    };
    // Width and height stand at 16 and 20, after the 8-byte signature and the length and type of
    // the first chunk. Shorter data, such as an empty drawing, gives 0 by 0 instead of a read past
    // the end.
    return png.size() < 24 ? std::pair{0u, 0u} : std::pair{at(16), at(20)};
}

TEST(MapRenderer, ABitmapIsAtMostAHundredInchesASide) {
    // A node 200 inches wide: a large book's map as a bitmap.
    const std::pair<std::string, unsigned> cases[] = {
        {"digraph { a [shape=box, fixedsize=true, width=200, height=1] }", 9600},
        {"digraph { size=\"150,150\"; a [shape=box, fixedsize=true, width=200, height=1] }", 14400},
        {"digraph { a [shape=box, fixedsize=true, width=2, height=1] }", 192},
    };
    for (const auto& [dot, width] : cases) {
        SCOPED_TRACE(dot);
        MapDrawing drawing = MapRenderer::Draw(dot, "dot", MapFormat::PNG);
        ASSERT_TRUE(drawing.Ok);
        // The tolerance covers the padding Graphviz puts around the node.
        EXPECT_NEAR(PngSize(drawing.Data).first, width, 16);
    }
}

TEST(MapRenderer, WhatGraphvizRefusesIsToldNotDrawn) {
    MapDrawing broken = MapRenderer::Draw("digraph { \"1\" -> ", "dot", MapFormat::SVG);
    EXPECT_FALSE(broken.Ok);
    EXPECT_TRUE(broken.Data.empty());
    ASSERT_FALSE(broken.Messages.empty());
    EXPECT_NE(broken.Messages.front().find("syntax error"), std::string::npos)
        << broken.Messages.front();

    // An unknown layout engine is refused as well, and the message names it.
    MapDrawing noEngine = MapRenderer::Draw("digraph { a -> b }", "nessuno", MapFormat::SVG);
    EXPECT_FALSE(noEngine.Ok);
    ASSERT_FALSE(noEngine.Messages.empty());
    EXPECT_NE(noEngine.Messages.front().find("nessuno"), std::string::npos);

    // A refused graph leaves nothing behind for the next drawing.
    MapDrawing next = MapRenderer::Draw("digraph { a -> b }", "dot", MapFormat::SVG);
    EXPECT_TRUE(next.Ok);
    EXPECT_TRUE(next.Messages.empty());
}

TEST(MapRenderer, ADrawingThatDiesIsToldAndTheProgramGoesOn) {
    // As Graphviz does when it runs out of memory: it says so and crashes, or the system
    // ends it.
    static const MapModuleApi dies{
        MAP_MODULE_VERSION,
        [](const std::string&, const std::string&, const std::string&) -> MapDrawing {
            // SIGKILL can't be caught, so this test can only go on if Draw runs the module in a
            // process of its own.
            raise(SIGKILL);
            return {};
        }};
    MapRenderer::Use(&dies);
    MapDrawing drawing = MapRenderer::Draw("digraph { a -> b }", "dot", MapFormat::SVG);
    // The real module goes back before any check, so that the drawing at the end and later tests
    // don't meet the one that dies.
    MapRenderer::Use(bivio_map_module());
    EXPECT_FALSE(drawing.Ok);
    EXPECT_EQ(drawing.Messages,
              std::vector<std::string>{"the drawing stopped (signal 9), most often for want of "
                                       "memory: draw part of the map with --from LABEL --depth N"});
    // The next one is drawn.
    EXPECT_TRUE(MapRenderer::Draw("digraph { a -> b }", "dot", MapFormat::SVG).Ok);
}
