// The looks the drawer gives controls, drawn headless into an ImGui draw list: hover and
// pressed states on a painted button and on one drawn only by its content, the disabled
// look, the ring of keyboard focus, and text on whole pixels at whole pixel sizes (so every
// renderer draws it alike), on a plain display and on a HiDPI one.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <set>

#include "engine/Engine.h"
#include "engine/controls/Button.h"
#include "engine/controls/ControlLook.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"
#include "engine/controls/UiLayout.h"
#include "front/window/FontLibrary.h"
#include "front/window/TreeDrawer.h"

using namespace bivio;

namespace {

constexpr Color BLUE = Color::FromRgba8(31, 68, 92);

ImU32 Im(Color c, float tint = 1, float alpha = 1) {
    auto v = [](float f) { return int(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
    return IM_COL32(v(c.r * tint), v(c.g * tint), v(c.b * tint), v(c.a * alpha));
}

struct Drawn : ::testing::Test {
    Engine engine;
    FontLibrary fonts;
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiTextMeasure measure{fonts};
    UiLayout layout{&measure};
    TreeDrawer drawer{layout, fonts};
    Element* painted = nullptr;
    Element* bare = nullptr;
    Label* text = nullptr;
    float pixelScale = 1;

    void SetUp() override {
        ImGui::GetIO().IniFilename = nullptr;
        ImGui::GetIO().DisplaySize = {540, 960};
        engine.screenSize = {1080, 1920};
        Element* root = engine.CreateRoot("screen");
        root->rect.Stretch();
        painted = root->AddChild("painted");
        painted->rect.sizeDelta = {600, 120};
        painted->AddComponent<Image>()->color = BLUE;
        painted->AddComponent<Button>();
        Element* caption = painted->AddChild("caption");
        caption->rect.Stretch();
        text = caption->AddComponent<Label>();
        text->text = "La Lanterna di Vetrovecchio";
        text->fontSize = 43;  // 21.5 px: drawn at a whole size
        text->color = Color::White();
        bare = root->AddChild("bare");
        bare->rect.sizeDelta = {150, 150};
        bare->rect.anchoredPosition = {0, 400};
        bare->AddComponent<Image>()->color = Color::Clear();
        bare->AddComponent<Button>();
    }
    void TearDown() override { ImGui::DestroyContext(context); }

    // Draws a frame (twice the first time, so that the sizes asked for are baked).
    const ImDrawList& Frame() {
        for (int i = 0; i < 2; ++i) {
            ImGuiIO& io = ImGui::GetIO();
            io.DisplayFramebufferScale = {pixelScale, pixelScale};
            if (fonts.NeedsRebuild() || i == 0) fonts.Rebuild(*io.Fonts, 13 * pixelScale);
            io.Fonts->SetTexID(ImTextureID(1));
            measure.SetPixelsPerUnit(0.5f * pixelScale);
            layout.SetMeasure(&measure, fonts.Generation() * 4099u + std::uint32_t(pixelScale));
            ImGui::NewFrame();
            layout.Run(engine);
            drawer.Draw(engine, *ImGui::GetBackgroundDrawList(), {0.5f, 1920}, pixelScale);
            ImGui::Render();
        }
        return *ImGui::GetBackgroundDrawList();
    }
    std::set<ImU32> Colours() {
        std::set<ImU32> out;
        for (const ImDrawVert& v : Frame().VtxBuffer) out.insert(v.col);
        return out;
    }
};

}  // namespace

TEST_F(Drawn, EveryButtonShowsHoverAndPressedAndTheDisabledLook) {
    EXPECT_TRUE(Colours().count(Im(BLUE)));
    drawer.hovered = painted;
    EXPECT_TRUE(Colours().count(Im(BLUE, ControlLook::HOVER_TINT)));
    drawer.pressed = painted;
    EXPECT_TRUE(Colours().count(Im(BLUE, ControlLook::PRESSED_TINT)));
    drawer.hovered = drawer.pressed = nullptr;
    painted->GetComponent<Button>()->interactable = false;
    EXPECT_TRUE(Colours().count(Im(BLUE, ControlLook::DISABLED_TINT, ControlLook::DISABLED_ALPHA)));

    // A button drawn only by its content (the menu's bars) lights up instead.
    const ImU32 lit = Im(Color::White(), 1, 1 - ControlLook::HOVER_TINT);
    EXPECT_FALSE(Colours().count(lit));
    drawer.hovered = bare;
    EXPECT_TRUE(Colours().count(lit));
    drawer.pressed = bare;
    EXPECT_TRUE(Colours().count(Im(Color::White(), 1, 1 - ControlLook::PRESSED_TINT)));
}

TEST_F(Drawn, TheKeyboardsFocusIsARingAroundTheControl) {
    const ImU32 ring = IM_COL32(232, 150, 20, 255);
    EXPECT_FALSE(Colours().count(ring));
    drawer.keyFocus = painted;
    const ImDrawList& list = Frame();
    ImVec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const ImDrawVert& v : list.VtxBuffer)
        if (v.col == ring) {
            lo = {std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y)};
            hi = {std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y)};
        }
    // Just outside the button's 300 x 60 window units.
    EXPECT_NEAR(hi.x - lo.x, 300 + 6, 1.5f);
    EXPECT_NEAR(hi.y - lo.y, 60 + 6, 1.5f);
}

TEST_F(Drawn, TextStandsOnWholePixelsAtAWholePixelSize) {
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        pixelScale = scale;
        const ImDrawList& list = Frame();
        int glyphs = 0;
        for (const ImDrawVert& v : list.VtxBuffer) {
            if (v.col != Im(Color::White())) continue;
            ++glyphs;
            float px = v.pos.x * scale, py = v.pos.y * scale;
            EXPECT_NEAR(px, std::round(px), 1e-3f);
            EXPECT_NEAR(py, std::round(py), 1e-3f);
        }
        EXPECT_GT(glyphs, 4 * 20);  // four corners a letter
        EXPECT_FLOAT_EQ(FontLibrary::BakedSize(21.5f * scale), std::round(21.5f * scale));
    }
}
