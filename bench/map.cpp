// The story map of a large book: a generated chapter of 10,000 paragraphs is read, turned
// into its graph and drawn by Graphviz with the layout the map picks for it (sfdp), as
// `bivio map` does. Target: the whole map under 30 s; the counters split the time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "author/MapRenderer.h"
#include "author/StoryMap.h"
#include "base/Log.h"
#include "script/ChapterParser.h"
#include "testing/ChapterGenerator.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_MapOfLargeBook(benchmark::State& state, bivio::MapFormat format) {
    bivio::Log::SetQuiet(true);
    const std::string text = bivio::bench::GenerateChapter(static_cast<int>(state.range(0)));
    double readSeconds = 0, graphSeconds = 0, drawSeconds = 0;
    std::size_t bytes = 0, nodes = 0, edges = 0;
    std::string engine;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto pages = bivio::ChapterParser::Parse(text, std::make_shared<bivio::Validator>());
        auto t1 = Clock::now();
        bivio::StoryMap map = bivio::StoryMap::Build(pages);
        bivio::StoryMapStyle style;
        style.Title = "Libro generato";
        style.ChapterHref = "file:///libro/Capitolo.txt";
        engine = map.DefaultEngine();
        const std::string dot = map.ToDot(style);
        auto t2 = Clock::now();
        bivio::MapRenderer::Use(bivio_map_module());  // linked in
        bivio::MapDrawing drawing = bivio::MapRenderer::Draw(dot, engine, format);
        auto t3 = Clock::now();
        if (!drawing.Ok) state.SkipWithError("the map was not drawn");
        bytes = drawing.Data.size();
        nodes = map.Nodes().size();
        edges = map.Edges().size();
        readSeconds += Seconds(t0, t1);
        graphSeconds += Seconds(t1, t2);
        drawSeconds += Seconds(t2, t3);
    }
    bivio::Log::SetQuiet(false);
    const double n = static_cast<double>(state.iterations());
    state.counters["read_s"] = readSeconds / n;
    state.counters["graph_s"] = graphSeconds / n;
    state.counters["draw_s"] = drawSeconds / n;
    state.counters["total_s"] = (readSeconds + graphSeconds + drawSeconds) / n;
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["edges"] = static_cast<double>(edges);
    state.counters["output_MB"] = static_cast<double>(bytes) / 1e6;
    state.SetLabel(engine);
}
BENCHMARK_CAPTURE(BM_MapOfLargeBook, svg, bivio::MapFormat::SVG)
    ->Arg(10000)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_MapOfLargeBook, png, bivio::MapFormat::PNG)
    ->Arg(10000)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
