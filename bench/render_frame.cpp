// One frame of a book page in the window's drawing path, without a window: the layout pass
// plus drawing the tree into ImGui's draw lists, for a 2,000-word rich-text paragraph, two
// pictures and six buttons in a scroll area. Target: under 2 ms a frame.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>

#include "engine/Engine.h"
#include "engine/controls/Button.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"
#include "engine/controls/LayoutGroup.h"
#include "engine/controls/ScrollArea.h"
#include "engine/controls/UiLayout.h"
#include "front/window/FontLibrary.h"
#include "front/window/TreeDrawer.h"
#include "front/window/WindowRenderer.h"

using namespace bivio;

namespace {

// The step of 7 shares no factor with the 15 entries, so any 15 words in a row use each entry
// once; variant only shifts the start. With variant 1 the indices run 1, 8, 0, 7, 14. Each entry
// closes the tags it opens, so the markup stays balanced wherever the text is cut.
std::string Paragraph(int words, int variant) {
    static const char* vocabulary[] = {"il",
                                       "cavaliere",
                                       "<b>entra</b>",
                                       "nella",
                                       "sala",
                                       "buia,",
                                       "<i>dove</i>",
                                       "le",
                                       "torce",
                                       "tremano",
                                       "e",
                                       "un",
                                       "<color=#A82123>vento</color>",
                                       "freddo",
                                       "soffia."};
    std::string s = "<size=120%>Capitolo " + std::to_string(variant) + "</size>\n";
    for (int i = 0; i < words; ++i) {
        s += vocabulary[(i * 7 + variant) % 15];
        // Every 90th word ends a line: 2,000 words give 22 line breaks after the title's own.
        s += (i % 90 == 89) ? "\n" : " ";
    }
    return s;
}

PictureRef MakePicture(int w, int h) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    // Four bytes a pixel, all 200. The cast comes first so the whole product is computed in
    // size_t.
    t->pixels.assign(std::size_t(w) * h * 4, 200);
    return Picture::FromTexture(t);
}

// Member order matters: measure, layout and drawer are built from references to the members above
// them, so fonts must come first.
struct Page {
    Engine engine;
    FontLibrary fonts;
    ImGuiContext* context;
    ImGuiTextMeasure measure{fonts};
    UiLayout layout{&measure};
    TreeDrawer drawer{layout, fonts};
    Label* text = nullptr;
    float scale = 0.5f;  // a 540 x 960 window showing a 1080 x 1920 screen

    Page() {
        // ImGui makes a new context current only if none is, so two Pages must not be alive at
        // once: the second would set up the first one's IO.
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Keeps ImGui from reading or writing its settings file during the run.
        io.IniFilename = nullptr;
        io.DisplaySize = {540, 960};
        engine.screenSize = {1080, 1920};
        measure.SetPixelsPerUnit(scale);
        fonts.Rebuild(*io.Fonts, 13);
        Build();
        // The first frames ask for the font sizes; bake them before measuring.
        for (int i = 0; i < 2; ++i) {
            // Rebuilding waits until Frame has returned, so the font atlas never changes between
            // NewFrame and Render. Frame itself does not check for missing sizes, so they have to
            // be baked here.
            Frame();
            if (fonts.NeedsRebuild()) {
                fonts.Rebuild(*io.Fonts, 13);
                layout.SetMeasure(&measure, fonts.Generation());
            }
        }
    }
    ~Page() { ImGui::DestroyContext(context); }

    void Build() {
        Element* root = engine.CreateRoot("Book");
        root->rect.Stretch();
        root->AddComponent<Image>()->color = Color::FromRgba8(240, 232, 214);
        Element* view = root->AddChild("ScrollView");
        view->rect.Stretch();
        auto* scroll = view->AddComponent<ScrollArea>();
        Element* content = view->AddChild("Content");
        // The content spans the view's width and hangs from its top edge. With the pivot at the
        // top too, the height set by the fitter grows downwards.
        content->rect.anchorMin = {0, 1};
        content->rect.anchorMax = {1, 1};
        content->rect.pivot = {0.5f, 1};
        content->rect.sizeDelta = {0, 0};
        auto* column = content->AddComponent<VerticalLayoutGroup>();
        column->padding = {40, 40, 40, 40};
        column->spacing = 24;
        column->childForceExpandHeight = false;
        content->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = content;
        scroll->viewport = view;

        content->AddChild("ImageUp")->AddComponent<Image>()->picture = MakePicture(1000, 600);
        // Kept so that a benchmark can replace the paragraph without rebuilding the tree.
        text = content->AddChild("BookText")->AddComponent<Label>();
        text->fontSize = 40;
        text->text = Paragraph(2000, 1);
        content->AddChild("ImageDown")->AddComponent<Image>()->picture = MakePicture(1000, 400);
        for (int i = 0; i < 6; ++i) {
            Element* b = content->AddChild("Choice");
            b->AddComponent<LayoutElement>()->preferredHeight = 120;
            b->AddComponent<Image>()->color = Color::FromRgba8(120, 80, 40);
            b->AddComponent<Button>();
            Element* caption = b->AddChild("Caption");
            // The caption is a child of the button, not of the column, so it takes its size from
            // the button's rectangle.
            caption->rect.Stretch();
            auto* l = caption->AddComponent<Label>();
            l->text = "[Scelta numero " + std::to_string(i + 1) + " verso la <b>torre</b>]";
            l->fontSize = 40;
            l->color = Color::White();
            l->alignment = Alignment::Center;
        }
    }

    // Layout runs before drawing because the drawer works from its results. The engine's own Frame
    // is not called, so its cost stays out of the figures.
    void Frame() {
        ImGui::NewFrame();
        layout.Run(engine);
        drawer.Draw(engine, *ImGui::GetBackgroundDrawList(), {scale, engine.screenSize.y}, 1);
        ImGui::Render();
    }
};

// The page as it stays on screen: the paragraph's lines are kept from frame to frame.
void BM_RenderFrame(benchmark::State& state) {
    Page page;
    for (auto _ : state) page.Frame();
    // The draw data belongs to the page's context, so it is read while the page is alive; it
    // describes the last frame only.
    state.counters["vertices"] = double(ImGui::GetDrawData()->TotalVtxCount);
    state.counters["lines_drawn"] = page.drawer.linesDrawn;
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// The frame that shows a new paragraph: parsing, measuring and breaking 2,000 words again.
void BM_RenderFrameNewParagraph(benchmark::State& state) {
    Page page;
    int variant = 0;
    for (auto _ : state) {
        // The variant runs 1 to 7, then 0, so each iteration's text differs from the one before.
        // Building the string is part of the measured time.
        page.text->text = Paragraph(2000, ++variant % 8);
        page.Frame();
    }
}
BENCHMARK(BM_RenderFrameNewParagraph)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
