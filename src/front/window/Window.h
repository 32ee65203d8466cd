// The app's window: SDL2 with an SDL_Renderer, Dear ImGui for drawing and the debug overlay,
// the frame loop at the display's rate, Escape as the back key, and screenshots
// (`--screenshot FILE --frames N`) for tests and people running under xvfb-run.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "front/Player.h"

struct SDL_Window;
struct SDL_Renderer;
struct ImDrawList;
struct ImGuiContext;

namespace bivio {

class FontLibrary;
class SdlDrawRenderer;

// What runs in the window, called once per frame in this order: `Frame`, `Draw`, `DrawOverlay`.
class WindowClient {
  public:
    virtual ~WindowClient() = default;
    // `dt` is the time since the last frame in seconds. Input of this frame is in ImGui's io.
    virtual void Frame(float dt) = 0;
    // Draws the screens into the list, in logical coordinates of a window of `width` x `height`.
    virtual void Draw(ImDrawList& list, float width, float height) = 0;
    // The immediate-mode overlay: ImGui windows and widgets over the screens.
    virtual void DrawOverlay() {}
    // The back key (Escape) was pressed.
    virtual void Back() {}
    // The window's close button or the desktop asks to quit; false keeps the window open.
    virtual bool QuitRequested() { return true; }
    // False ends the loop (the app itself quit).
    virtual bool Running() const { return true; }
};

class WindowError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Window {
  public:
    // Opens the window; throws WindowError when there is no display to open it on.
    explicit Window(WindowOptions options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Runs frames until the client stops, the window is closed or the screenshot is written.
    // Returns 0, or 1 when the screenshot could not be written.
    int Run(WindowClient& client);

    FontLibrary& Fonts() { return *fonts; }
    SdlDrawRenderer& Renderer() { return *drawer; }
    // Pixels per logical unit (above 1 on HiDPI displays).
    float PixelScale() const { return pixelScale; }

    // Whether a display seems to be there (X11 or Wayland); opening can still fail.
    static bool DisplayAvailable();

  private:
    void UpdateScale();
    bool WriteScreenshot(const std::string& path);

    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ImGuiContext* imgui = nullptr;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<SdlDrawRenderer> drawer;
    float pixelScale = 1;
    float atlasScale = 0;  // the pixel scale the font atlas was baked for
};

}  // namespace bivio
