// The windowed renderer: runs the engine in the window, one engine frame per displayed frame.
// Its input phase turns the pointer, the wheel and the keyboard into clicks, scrolling and
// typing on the tree; its draw phase lays the tree out and draws it, then offers ImGui to the
// behaviours' `OnGui` overlay. The tree is authored for a reference size (1080 x 1920 by
// default): the screen is a column of the reference's width, centred in the window, scaled
// with the window's width up to a legible most and never by its height (a landscape window
// shows a tall page, not a small one); extra height lengthens the screen.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ImmediateGui.h"
#include "engine/Renderer.h"
#include "engine/controls/KeyboardFocus.h"
#include "engine/controls/UiLayout.h"
#include "front/Player.h"
#include "front/window/TreeDrawer.h"
#include "front/window/Window.h"

struct SDL_Texture;

namespace bivio {

class Application;
class Engine;

// The `OnGui` overlay drawn with ImGui: one small window at the top left, opened only in the
// passes that draw something.
class ImGuiOverlay : public ImmediateGui {
  public:
    explicit ImGuiOverlay(FontLibrary& fonts, float& pixelScale)
        : fonts(fonts), pixelScale(pixelScale) {}
    void BeginPass() override;
    void EndPass() override;
    void SetButtonFontSize(int size) override { buttonFontSize = size; }
    bool Button(std::string_view label) override;
    void Label(std::string_view text) override;

  private:
    void Open();
    FontLibrary& fonts;
    float& pixelScale;
    int buttonFontSize = 0;
    bool open = false;
};

class WindowRenderer : public Renderer, public WindowClient, public TextureSource {
  public:
    WindowRenderer(Engine& engine, Application& app, Window& window, RendererOptions options = {});
    ~WindowRenderer() override;

    // Renderer (called by the engine inside its frame).
    void Input(Engine& engine) override;
    void Draw(Engine& engine) override;
    ImmediateGui& Overlay() override { return overlay; }

    // WindowClient (called by the window's loop).
    void Frame(float dt) override;
    void Draw(ImDrawList&, float, float) override {}
    void Back() override;
    bool QuitRequested() override;
    bool Running() const override;

    // TextureSource.
    ImTextureID TextureFor(const std::shared_ptr<const Texture>& texture) override;

    // Where the screen stands in a window of that size (window units).
    struct PageFit {
        float scale = 1;  // window units per tree unit
        float left = 0;   // from the window's left edge to the column's
        Vec2 screen;      // the screen's size in tree units
    };
    static PageFit Fit(Vec2 window, Vec2 reference);
    // The most window units per tree unit: the book text stays at a reading size, and its
    // lines at some sixty characters, however wide the window.
    static constexpr float MAX_SCALE = 0.6f;

  private:
    PictureRef Sprite(std::string_view name);
    void SweepTextures();
    void Pointer(Engine& engine);
    void Keyboard();
    Element* HitElement(ImVec2 p) const;

    Engine& engine;
    Application& app;
    Window& window;
    RendererOptions options;
    ImGuiTextMeasure measure;
    UiLayout layout;
    TreeDrawer drawer;
    ImGuiOverlay overlay;
    float pixelScale = 1;
    float canvasScale = 1;
    float pageLeft = 0;

    struct Uploaded {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<std::uint64_t, Uploaded> uploaded;
    std::unordered_map<std::string, PictureRef> spriteCache;
    bool spritesLoaded = false;

    // Pointer state between frames.
    Ref<Element> pressedControl;
    Ref<Element> dragScroll;
    std::string pressedLink;
    Ref<Element> pressedLinkElement;
    ImVec2 pressPos{};
    bool dragging = false;
    KeyboardFocus focus;
    std::uint64_t frames = 0;
};

}  // namespace bivio
