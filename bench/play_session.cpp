// Real play through the player's real screens, headless: the scene the app builds (screens,
// footer with the avatar and the statistics' icons, the paragraph's picture, the game
// session, the saves) on the generated play book (bench/PlayBook.h: a picture, a statistic
// change and two choices in every paragraph, a checkpoint in every fifth, the history kept),
// played for 10,000 clicks on "Avanti" after the cover's "Inizia a leggere" and "Nuova
// partita". A paragraph change is the frame that takes the click (the whole change happens
// there); the frames of the animations that follow are run untimed until the screen settles,
// as the text mode does. Targets: median change under 100 us, and flat: the mean of clicks
// 9,000-10,000 within 1.5x that of clicks 0-1,000. The saves go to a memory store (what the
// game does for a save); the store's own write to disk is bench_saves' business.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "PlayBook.h"
#include "base/Debugger.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/controls/Button.h"
#include "engine/controls/Label.h"
#include "services/Audio.h"
#include "services/EngineServices.h"
#include "services/MemoryPreferenceStore.h"
#include "services/Resources.h"
#include "session/GameManager.h"
#include "testing/TempDir.h"
#include "ui/PlayerScene.h"

using namespace bivio;

namespace {

constexpr float DT = 1.0f / 60;
constexpr int CLICKS = 10'000;
constexpr int BLOCK = 1'000;

struct Session {
    test::TempDir dir;
    Debugger debugger;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    PlayerScene scene;

    Session() {
        Log::SetQuiet(true);
        bench::WritePlayBook(dir / "book", 1000, BIVIO_BUNDLED_BOOK);
        PreferenceStore::Install(std::make_shared<MemoryPreferenceStore>());
        auto resources = std::make_shared<Resources>(BIVIO_APP_RESOURCES);
        resources->SetBookFolder(dir / "book");
        SetResources(*engine, resources);
        SetAudio(*engine, std::make_shared<RecordingAudio>());
        scene = PlayerScene::Build(*engine);
        Settle();
        Press("Inizia a leggere");
        Settle();
        Press("Nuova partita");
        Settle();
    }
    ~Session() {
        engine.reset();
        StaticEvents::ResetAll();
        PreferenceStore::Install(nullptr);
        Log::SetQuiet(false);
    }

    // An active button whose first label reads `text`.
    Button* Find(const std::string& text) {
        Button* found = nullptr;
        for (Element* root : engine->Roots())
            root->ForEachInHierarchy([&](Element& e) {
                auto* b = e.GetComponent<Button>();
                if (found || !b || !e.ActiveInHierarchy() || e.IsDestroyRequested()) return;
                auto* l = e.GetComponentInChildren<Label>();
                if (l && l->text == text) found = b;
            });
        return found;
    }
    // The click, in the next frame's input phase, and that frame.
    bool Click(Button* b) {
        bool took = false;
        Ref<Button> ref(b);
        engine->Post([ref, &took] {
            if (ref) took = ref->Click();
        });
        engine->Frame(DT);
        return took;
    }
    void Press(const std::string& text) {
        Button* b = Find(text);
        if (!b || !Click(b)) std::abort();
    }
    // Frames until no tween or transition runs (two quiet frames, at most a minute).
    int Settle() {
        int frames = 0, quiet = 0;
        while (quiet < 2 && frames < 3600) {
            engine->Frame(DT);
            ++frames;
            quiet = engine->Tweens().ActiveCount() == 0 && !engine->IsBusy() ? quiet + 1 : 0;
        }
        return frames;
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Mean(const std::vector<double>& v, std::size_t from, std::size_t to) {
    return std::accumulate(v.begin() + from, v.begin() + to, 0.0) / double(to - from);
}

void BM_PlaySession(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> change, checkpoint, settle;
    for (auto _ : state) {
        Session s;
        GameManager& game = *s.scene.game;
        change.clear();
        for (int i = 0; i < CLICKS; ++i) {
            Button* next = s.Find("Avanti");
            if (!next) return state.SkipWithError("no Avanti on the page");
            const bool saves = (std::stoi(game.GetGameStatus()->CurrentLabel) % 1000 + 1) % 5 == 0;
            auto t0 = Clock::now();
            if (!s.Click(next)) return state.SkipWithError("the click did not take");
            auto t1 = Clock::now();
            s.Settle();
            auto t2 = Clock::now();
            const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
            change.push_back(us);
            if (saves) checkpoint.push_back(us);
            settle.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        }
        if (game.GetHistory().Count() < static_cast<std::size_t>(CLICKS))
            return state.SkipWithError("the history did not grow with the clicks");
    }
    const double first = Mean(change, 0, BLOCK), last = Mean(change, CLICKS - BLOCK, CLICKS);
    state.counters["median_us"] = Median(change);
    state.counters["checkpoint_median_us"] = Median(checkpoint);
    state.counters["first_1000_mean_us"] = first;
    state.counters["last_1000_mean_us"] = last;
    state.counters["flatness"] = last / first;
    std::printf(
        "\n%d paragraph changes through the real screens: median %.1f us (target < 100), "
        "checkpoint paragraphs %.1f us, mean of clicks 0-1000 %.1f us, of clicks 9000-10000 "
        "%.1f us: ratio %.2fx (target <= 1.5x) %s; animation frames after a change %.1f us\n",
        CLICKS, Median(change), Median(checkpoint), first, last, last / first,
        Median(change) < 100 && last / first <= 1.5 ? "ok" : "OVER", Median(settle));
}
BENCHMARK(BM_PlaySession)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
