// The explorer's exhaustive search: states per second on the bundled book and on a generated
// chapter of 10,000 paragraphs with statistics, items and requirements (bounded at
// 200,000 states), on one thread and on every core. Each run also gives the cost of one
// state against one headless page change of the game session, measured in the same run
// next to each search: `page_changes_per_state` (the target: at most 3). On one thread
// both are timed in the thread's CPU time, which a busy machine disturbs least; on every
// core the search is timed by the clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include <time.h>

#include "author/ExploreBook.h"
#include "author/Explorer.h"
#include "base/Log.h"
#include "rules/BookData.h"
#include "script/TextResources.h"
#include "testing/ChapterGenerator.h"
#include "testing/SessionGame.h"
#include "testing/TextStubs.h"

using namespace bivio;

namespace {

using Clock = std::chrono::steady_clock;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

const ExploreBook& Bundled() {
    static const ExploreBook book = [] {
        test::BookFolderTexts texts(std::string(BIVIO_BUNDLED_BOOK));
        return ExploreBook(std::make_shared<const BookData>(BookData::Read(texts)));
    }();
    return book;
}

const ExploreBook& Generated() {
    static const ExploreBook book = [] {
        test::MapTexts texts;
        texts.texts["Book/Capitolo"] = bench::GenerateChapter(10'000);
        std::string characters;
        for (int i = 0; i < 3; ++i)
            characters += "@personaggio inizio eroe" + std::to_string(i) +
                          "\n@caratteristica vita 10 rank\n@caratteristica forza " +
                          std::to_string(3 + i) +
                          "\n@caratteristica coraggio 5 rank\n"
                          "@personaggio fine eroe" +
                          std::to_string(i) + "\n";
        texts.texts["Book/Personaggi"] = characters;
        texts.texts["Book/Meta"] =
            "@titolo [Il bivio]\n@inventario monete 3\n@rank [Novizio] 20\n@rank [Maestro] 60\n";
        return ExploreBook(std::make_shared<const BookData>(BookData::Read(texts)));
    }();
    return book;
}

// Seconds of one page change through the game session, in CPU time.
double PageChangeSeconds() {
    static bench::Game* game = [] {
        Log::SetQuiet(true);
        return new bench::Game(false);
    }();
    constexpr int CHANGES = 20'000;
    const double start = ThreadSeconds();
    for (int i = 0; i < CHANGES; ++i) game->Change();
    return (ThreadSeconds() - start) / CHANGES;
}

// Arg: the threads (0: every core).
void Explore(benchmark::State& state, const ExploreBook& book, std::size_t maxStates) {
    Log::SetQuiet(true);
    ExploreOptions options;
    options.MaxStates = maxStates;
    options.Threads = unsigned(state.range(0));
    const bool alone = options.Threads == 1;
    std::size_t states = 0, moves = 0;
    double seconds = 0, pageChange = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        pageChange = std::min(pageChange, PageChangeSeconds());
        state.ResumeTiming();
        const auto start = Clock::now();
        const double cpu = ThreadSeconds();
        ExploreGraph graph = Explorer(book, options).Run();
        seconds += alone ? ThreadSeconds() - cpu
                         : std::chrono::duration<double>(Clock::now() - start).count();
        states += graph.States.size();
        moves += graph.Edges.size();
        benchmark::DoNotOptimize(graph.Edges.data());
    }
    state.SetItemsProcessed(std::int64_t(states));
    const double perState = seconds / double(states);
    state.counters["us_per_state"] = perState * 1e6;
    state.counters["moves_per_state"] = double(moves) / double(states);
    state.counters["page_change_us"] = pageChange * 1e6;
    state.counters["page_changes_per_state"] = perState / pageChange;
    state.counters["threads"] =
        options.Threads ? options.Threads : std::max(1u, std::thread::hardware_concurrency());
}

void BM_ExploreBundledBook(benchmark::State& state) {
    Explore(state, Bundled(), 1'000'000);
}
BENCHMARK(BM_ExploreBundledBook)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ExploreGeneratedBook(benchmark::State& state) {
    Explore(state, Generated(), 200'000);
}
BENCHMARK(BM_ExploreGeneratedBook)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// The reference, on its own.
void BM_PageChange(benchmark::State& state) {
    Log::SetQuiet(true);
    bench::Game game(false);
    for (auto _ : state) game.Change();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PageChange);

}  // namespace

BENCHMARK_MAIN();
