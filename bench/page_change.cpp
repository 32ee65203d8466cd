// One paragraph change through the game session the player uses (game manager, book
// controller, the rules' moves), with screens that do what the real ones ask of the play
// state (the view tests every requirement while it makes the buttons): a click on a choice,
// the conditional-jump scan of the target, the whole paragraph-change sequence. The book is a
// generated chapter of 400 paragraphs plus two paragraphs with five modifiers and three
// requirements each, entered in turn. Target: under 50 microseconds per change.
#include <benchmark/benchmark.h>

#include <memory>

#include "testing/SessionGame.h"

using namespace bivio;
using bivio::bench::Game;

namespace {

void BM_PageChange(benchmark::State& state) {
    Game g(false);
    for (auto _ : state) g.Change();
    if (g.controller->CurrentPage()->Label.rfind("bench-", 0) != 0)
        state.SkipWithError("left the bench paragraphs");
    benchmark::DoNotOptimize(g.view.clickable);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PageChange);

// The same with the book's history kept (one more play-state copy per change); a fresh game
// replaces it, outside the timing, every 1,000 changes.
void BM_PageChangeWithHistory(benchmark::State& state) {
    auto g = std::make_unique<Game>(true);
    int n = 0;
    for (auto _ : state) {
        g->Change();
        if (++n == 1000) {
            state.PauseTiming();
            n = 0;
            g.reset();
            g = std::make_unique<Game>(true);
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(g->view.clickable);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PageChangeWithHistory);

}  // namespace

BENCHMARK_MAIN();
