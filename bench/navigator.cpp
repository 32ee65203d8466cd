// The paragraph navigator on a 10,000-paragraph generated book: opening the panel (the list of
// every label sorted in natural order with ICU's collation, the back-links, the current
// paragraph entered again and both columns built) through the game session the player uses;
// and opening its drop-down list, drawn in the window's drawing path without a window (the
// rows that fit on the screen, scrolled to the chosen label). Target: each under 50 ms.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <map>
#include <memory>
#include <string>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/controls/Button.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"
#include "engine/controls/LayoutGroup.h"
#include "engine/controls/UiLayout.h"
#include "front/window/FontLibrary.h"
#include "front/window/TreeDrawer.h"
#include "services/MemoryPreferenceStore.h"
#include "session/BookController.h"
#include "session/GameManager.h"
#include "session/GameSession.h"
#include "session/ports/IBookPopups.h"
#include "session/ports/IBookView.h"
#include "testing/ChapterGenerator.h"
#include "testing/SessionGame.h"
#include "ui/author/Navigator.h"
#include "ui/author/NavigatorView.h"

using namespace bivio;

namespace {

constexpr int PARAGRAPHS = 10000;

struct View : IBookView {
    Event<std::shared_ptr<Choice>> clicked;
    void Render(const Page&) override {}
    Event<std::shared_ptr<Choice>>& OnChoiceButtonClicked() override { return clicked; }
};
// The generated book earns badges; the popup is not what is measured.
struct Popups : IBookPopups {
    IInputDialog* CreateInputDialog() override { return nullptr; }
    IMinigameDice* CreateMinigameDice() override { return nullptr; }
    IBadgeEarned* CreateBadgeEarned() override { return nullptr; }
    IScore* CreateScore() override { return nullptr; }
};

// The navigator's panel as a template would make it: a drop-down with its caption, and two
// columns with a permanent heading each.
Element* MakePanel(Engine& engine, NavigatorView*& view) {
    Element* layer = engine.CreateRoot("NavigatorLayer");
    layer->rect.Stretch();
    Element* panel = layer->AddChild("Navigator");
    panel->rect.anchorMin = panel->rect.anchorMax = panel->rect.pivot = {0.5f, 1};
    panel->rect.sizeDelta = {1000, 600};
    Element* list = panel->AddChild("Dropdown");
    list->rect.anchorMin = list->rect.anchorMax = {0.5f, 1};
    list->rect.pivot = {0.5f, 1};
    list->rect.sizeDelta = {900, 90};
    list->AddComponent<Image>();
    auto* dropdown = list->AddComponent<Dropdown>();
    Element* caption = list->AddChild("Caption");
    caption->rect.Stretch();
    auto* captionText = caption->AddComponent<Label>();
    captionText->fontSize = 40;
    dropdown->captionText = captionText;
    auto column = [&](const char* name, float x) {
        Element* c = panel->AddChild(name);
        c->rect.anchorMin = {x, 0};
        c->rect.anchorMax = {x + 0.5f, 0.8f};
        c->rect.sizeDelta = {0, 0};
        c->AddComponent<VerticalLayoutGroup>();
        Element* heading = c->AddChild("Heading");
        heading->AddComponent<LayoutElement>();
        heading->AddComponent<Label>()->text = "Link";
        return c;
    };
    Element* left = column("LeftPanel", 0);
    Element* right = column("RightPanel", 0.5f);
    view = panel->AddComponent<NavigatorView>();
    view->dropdown = dropdown;
    view->leftPanel = left;
    view->rightPanel = right;
    view->layer = layer;
    // Sized by its label, without a layout hint: a column's hinted children are permanent.
    view->linkButton = {"Link", [](Element& root) {
                            root.AddComponent<VerticalLayoutGroup>()->padding = {28, 28, 18, 18};
                            root.AddComponent<Image>();
                            root.AddComponent<Button>();
                            root.AddChild("Text")->AddComponent<Label>()->fontSize = 36;
                        }};
    return layer;
}

struct Game {
    Game() {
        Log::SetQuiet(true);
        PreferenceStore::Install(std::make_shared<MemoryPreferenceStore>());
        auto texts = std::make_shared<test::MapTexts>();
        texts->texts["Book/Capitolo"] = bench::GenerateChapter(PARAGRAPHS);
        // The characters and items the generated chapter names.
        std::string characters;
        for (const char* id : {"eroe", "eroe0", "eroe1", "eroe2"})
            characters += std::string("@personaggio inizio ") + id +
                          "\n@caratteristica vita 10\n@caratteristica forza 10\n"
                          "@caratteristica coraggio 10\n@personaggio fine " +
                          id + "\n";
        texts->texts["Book/Personaggi"] = characters;
        texts->texts["Book/Meta"] =
            "@titolo [Il bivio]\n@inventario monete 3\n@inventario chiave\n@inventario pozione\n";
        GamePorts ports{.view = &view, .popups = &popups};
        game = &GameSession::Build(*engine->CreateRoot("GameManager"), texts, ports);
        GameStatus status;
        status.CurrentLabel = "5000";
        status.Character = game->GetBookController()->Data().GetCopyOfCharacter("eroe");
        if (!game->StartFromStatus(std::move(status))) std::abort();
    }
    ~Game() {
        engine.reset();
        StaticEvents::ResetAll();
        PreferenceStore::Install(nullptr);
    }
    View view;
    Popups popups;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    GameManager* game = nullptr;
};

// From nothing to the panel shown over paragraph 5000: one frame runs its start.
void BM_OpenNavigator(benchmark::State& state) {
    Game g;
    std::size_t options = 0;
    for (auto _ : state) {
        NavigatorView* view = nullptr;
        Element* layer = MakePanel(*g.engine, view);
        view->GetElement().AddComponent<Navigator>()->SetView(view);
        g.engine->Frame(1.0f / 60);
        options = view->dropdown->Options().size();
        state.PauseTiming();
        layer->Destroy();
        g.engine->Frame(1.0f / 60);
        state.ResumeTiming();
    }
    if (options != PARAGRAPHS) state.SkipWithError("the list does not hold every label");
}
BENCHMARK(BM_OpenNavigator)->Unit(benchmark::kMillisecond);

// The open list drawn for the first time: layout and drawing of the whole screen, in a
// 540 x 960 window showing the 1080 x 1920 screen.
void BM_OpenDropdown(benchmark::State& state) {
    Game g;
    NavigatorView* view = nullptr;
    MakePanel(*g.engine, view);
    view->GetElement().AddComponent<Navigator>()->SetView(view);
    g.engine->Frame(1.0f / 60);
    Dropdown& list = *view->dropdown;
    list.SetValueWithoutNotify(PARAGRAPHS / 2);

    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {540, 960};
    g.engine->screenSize = {1080, 1920};
    FontLibrary fonts;
    ImGuiTextMeasure measure{fonts};
    measure.SetPixelsPerUnit(0.5f);
    UiLayout layout{&measure};
    TreeDrawer drawer{layout, fonts};
    fonts.Rebuild(*io.Fonts, 13);
    auto frame = [&] {
        ImGui::NewFrame();
        layout.Run(*g.engine);
        drawer.Draw(*g.engine, *ImGui::GetBackgroundDrawList(), {0.5f, 1920}, 1);
        ImGui::Render();
    };
    for (int i = 0; i < 2; ++i) {  // bake the font sizes the screen asks for
        list.Show();
        frame();
        list.Hide();
        if (fonts.NeedsRebuild()) {
            fonts.Rebuild(*io.Fonts, 13);
            layout.SetMeasure(&measure, fonts.Generation());
        }
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        list.Show();
        frame();
        rows = drawer.OpenDropdown().rows.size();
        list.Hide();
    }
    state.counters["rows_drawn"] = double(rows);
    if (rows == 0 || rows >= PARAGRAPHS) state.SkipWithError("the list is not scrolled");
    ImGui::DestroyContext(context);
}
BENCHMARK(BM_OpenDropdown)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
