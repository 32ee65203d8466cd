// Cost of one engine frame for a screen-sized tree: elements with labels and buttons, some
// behaviours updating, routines waiting on frames and tweens running.
#include <benchmark/benchmark.h>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/controls/Button.h"
#include "engine/controls/Label.h"

using namespace bivio;

namespace {

struct Counter : Behaviour {
    int n = 0;
    void Update() override { ++n; }
};

// The loop has no exit, so after each resume the routine waits for the next frame again and stays
// pending for the whole run.
Routine Ticking() {
    while (true) co_await NextFrame{};
}

void Build(Engine& engine, int panels) {
    Element* canvas = engine.CreateRoot("canvas");
    canvas->rect.Stretch();
    for (int p = 0; p < panels; ++p) {
        Element* panel = canvas->AddChild("panel");
        auto* group = panel->AddComponent<CanvasGroup>();
        auto* counter = panel->AddComponent<Counter>();
        for (int i = 0; i < 10; ++i) {
            Element* row = panel->AddChild("row");
            row->AddComponent<Label>()->text = "<b>row</b>";
            row->AddComponent<Button>();
        }
        counter->StartRoutine(Ticking());
        // At 1/60 per frame, a duration of 1e6 takes about 60 million frames, so the tween is
        // still running while frames are measured.
        auto t = TweenAlpha(*group, 0, 1e6f);
        t->SetEase(Ease::Linear);
    }
}

void BM_Frame(benchmark::State& state) {
    Engine engine;
    Build(engine, static_cast<int>(state.range(0)));
    // One frame runs before the loop, which keeps the work of the tree's first frame out of the
    // timing.
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
    // Each panel counts itself and its ten rows, so 20 panels give 220; the canvas is left out.
    state.counters["elements"] = static_cast<double>(state.range(0) * 11);
}
BENCHMARK(BM_Frame)->Arg(20)->Arg(200);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    Engine engine;
    // Registered once, outside the timed loop. These panels are lighter than Build's: no buttons,
    // routines or tweens.
    engine.Templates().Register("Panel", [](Element& root) {
        root.AddComponent<CanvasGroup>();
        root.AddComponent<Counter>();
        for (int i = 0; i < 10; ++i) root.AddChild("row")->AddComponent<Label>();
    });
    Element* canvas = engine.CreateRoot("canvas");
    for (auto _ : state) {
        Element* e = engine.Instantiate("Panel", canvas);
        e->Destroy();
        // This frame is timed too, so each iteration's figure covers creation, destruction and one
        // frame.
        engine.Frame(1.0f / 60);
    }
}
BENCHMARK(BM_InstantiateAndDestroy);

}  // namespace

BENCHMARK_MAIN();
