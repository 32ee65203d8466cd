// The windowed renderer: runs the engine in the window, one engine frame per displayed frame.
// Its input phase turns the pointer, the wheel and the keyboard into clicks, scrolling and
// typing on the tree; its draw phase lays the tree out and draws it, then offers ImGui to the
// behaviours' `OnGui` overlay. The tree is authored for a reference size (1080 x 1920 by
// default) that is scaled to fit the window; extra room widens or lengthens the screen.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ImmediateGui.h"
#include "platform/Player.h"
#include "platform/Renderer.h"
#include "platform/UiLayout.h"
#include "platform/window/TreeDrawer.h"
#include "platform/window/Window.h"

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

    // The window units per tree unit for a window of that size.
    static float CanvasScale(Vec2 window, Vec2 reference);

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
    Ref<Component> focusedField;
    std::uint64_t frames = 0;
};

}  // namespace bivio
