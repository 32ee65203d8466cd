// Showing a page on the player's real book screen: a paragraph of N choices, a paragraph of
// N text lines, a footer strip of N statistics. Each run renders the page and the frame that
// shows it; in text mode the screen is then composed once (as the player prints it), in the
// window's path the frame lays out and draws the tree into ImGui's draw lists (headless).
// The growth must be linear: the report's BigO line fits O(N), and `per_item` (seconds per
// choice, line or statistic) stays flat from N to 10N; the last lines print the ratio of the
// times for 10N and N (10 for linear growth).
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/controls/UiLayout.h"
#include "front/text/TextScreen.h"
#include "front/window/FontLibrary.h"
#include "front/window/TreeDrawer.h"
#include "model/CharacterStat.h"
#include "model/Choice.h"
#include "model/Page.h"
#include "ui/PlayerScene.h"
#include "ui/UIController.h"
#include "ui/UIManager.h"
#include "ui/book/BookView.h"
#include "ui/book/StatContainerController.h"

using namespace bivio;

namespace {

constexpr float STEP = 1.0f / 60;

// The book screen shown at once, the pages rendered by hand as the book controller would.
struct Screen {
    Engine engine;
    PlayerScene scene = PlayerScene::Build(engine);
    BookView* view = nullptr;
    StatContainerController* strip = nullptr;

    Screen() {
        engine.Frame(STEP);
        UIController* book = UIManager::Find("Book");
        CanvasGroup& g = *book->cg;
        g.SetAlpha(1);
        g.interactable = g.blocksRaycasts = true;
        view = book->GetElement().GetComponent<BookView>();
        strip = book->GetElement().GetComponentInChildren<StatContainerController>(true);
        engine.Frame(STEP);
    }
    ~Screen() { StaticEvents::ResetAll(); }
};

std::shared_ptr<Page> Choices(int n) {
    auto page = std::make_shared<Page>("1");
    page->Text = "Scegli.";
    for (int i = 0; i < n; ++i)
        page->Choices.push_back(
            std::make_shared<Choice>("Scelta numero " + std::to_string(i), "2"));
    return page;
}

// `variant` makes the text of each page its own, so that none is laid out from a cache.
std::shared_ptr<Page> Lines(int n, int variant) {
    auto page = std::make_shared<Page>("1");
    for (int i = 0; i < n; ++i) {
        if (i) page->Text += '\n';
        page->Text += "Riga " + std::to_string(variant) + "." + std::to_string(i) +
                      " del paragrafo, con qualche parola.";
    }
    page->Choices.push_back(std::make_shared<Choice>("Avanti", "2"));
    return page;
}

StatList Stats(int n) {
    StatList stats;
    for (int i = 0; i < n; ++i)
        stats.push_back(std::make_shared<CharacterStat>("stat" + std::to_string(i), i, false));
    return stats;
}

// The window's drawing path without a window.
struct Drawing {
    FontLibrary fonts;
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiTextMeasure measure{fonts};
    UiLayout layout{&measure};
    TreeDrawer drawer{layout, fonts};
    Drawing() {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {540, 960};
        measure.SetPixelsPerUnit(0.5f);
        fonts.Rebuild(*io.Fonts, 13);
    }
    ~Drawing() { ImGui::DestroyContext(context); }
    void Draw(Engine& engine) {
        ImGui::NewFrame();
        layout.Run(engine);
        drawer.Draw(engine, *ImGui::GetBackgroundDrawList(), {0.5f, engine.screenSize.y}, 1);
        ImGui::Render();
        if (fonts.NeedsRebuild()) {
            fonts.Rebuild(*ImGui::GetIO().Fonts, 13);
            layout.SetMeasure(&measure, fonts.Generation());
        }
    }
};

enum class What { Choices, Lines, Stats };
enum class Path { Text, Window };

std::map<std::string, double> seconds;  // mean time per run, by benchmark name

void Show(benchmark::State& state, What what, Path path) {
    const int n = static_cast<int>(state.range(0));
    Screen screen;
    std::unique_ptr<Drawing> drawing;
    if (path == Path::Window) {
        drawing = std::make_unique<Drawing>();
        // Fonts baked for the sizes the page asks for, as after the first frames of a window.
        screen.view->Render(*Choices(1));
        for (int i = 0; i < 2; ++i) {
            screen.engine.Frame(STEP);
            drawing->Draw(screen.engine);
        }
    }
    // Two pages taken in turn, so every run shows a page new to the screen.
    std::shared_ptr<Page> pages[2];
    StatList lists[2];
    for (int k = 0; k < 2; ++k) {
        if (what == What::Choices) pages[k] = Choices(n);
        if (what == What::Lines) pages[k] = Lines(n, k);
        if (what == What::Stats) lists[k] = Stats(n);
    }
    std::size_t shown = 0;
    int turn = 0;
    for (auto _ : state) {
        ++turn;
        if (what == What::Stats)
            screen.strip->Render(lists[turn % 2]);
        else
            screen.view->Render(*pages[turn % 2]);
        screen.engine.Frame(STEP);
        if (path == Path::Text)
            shown += ComposeTextScreen(screen.engine, false).Render().size();
        else
            drawing->Draw(screen.engine);
    }
    benchmark::DoNotOptimize(shown);
    state.SetComplexityN(n);
    // Seconds per choice, line or statistic.
    state.counters["per_item"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

#define SHOW(NAME, WHAT, PATH, LOW)      \
    void NAME(benchmark::State& state) { \
        Show(state, WHAT, PATH);         \
    }                                    \
    BENCHMARK(NAME)                      \
        ->Arg(LOW)                       \
        ->Arg(LOW * 10)                  \
        ->Unit(benchmark::kMillisecond)  \
        ->Complexity(benchmark::oN)

SHOW(BM_ShowChoicesText, What::Choices, Path::Text, 100);
SHOW(BM_ShowChoicesWindow, What::Choices, Path::Window, 100);
SHOW(BM_ShowLinesText, What::Lines, Path::Text, 5000);
SHOW(BM_ShowLinesWindow, What::Lines, Path::Window, 5000);
SHOW(BM_ShowStatsText, What::Stats, Path::Text, 100);
SHOW(BM_ShowStatsWindow, What::Stats, Path::Window, 100);

// Keeps each run's mean time to print the ratios after the report.
class Ratios : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                seconds[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Ratios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, time] : seconds) {
        auto slash = name.find('/');
        if (slash == std::string::npos) continue;
        std::string base = name.substr(0, slash);
        long n = std::stol(name.substr(slash + 1));
        auto big = seconds.find(base + "/" + std::to_string(n * 10));
        if (big != seconds.end())
            std::printf("%s: time for %ld / time for %ld = %.2f (10 is linear)\n", base.c_str(),
                        n * 10, n, big->second / time);
    }
    benchmark::Shutdown();
    return 0;
}
