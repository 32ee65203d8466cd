/*
 * Draws a fixed test picture: a flat background, a panel, one line of text and a button, in that
 * order so that later shapes cover earlier ones. RunFixtureWindow passes its client to Window::Run
 * and returns what that returns.
 */
#include "window/FixtureScreen.h"

#include <imgui.h>

#include "platform/window/FontLibrary.h"

namespace bivio {

namespace {

ImU32 Rgb(const unsigned char (&c)[3]) {
    return IM_COL32(c[0], c[1], c[2], 255);
}

class FixtureClient : public WindowClient {
  public:
    explicit FixtureClient(Window& window) : window(window) {}
    void Frame(float) override {}
    void Draw(ImDrawList& list, float width, float height) override {
        using F = FixtureScreen;
        list.AddRectFilled({0, 0}, {width, height}, Rgb(F::BACKGROUND));
        list.AddRectFilled({F::PANEL_RECT.x0, F::PANEL_RECT.y0},
                           {F::PANEL_RECT.x1, F::PANEL_RECT.y1}, Rgb(F::PANEL));
        // The font is fetched at its real pixel size yet drawn at size 32: at a scale of 2 it is a
        // 64-pixel font.
        float px = 32 * window.PixelScale();
        ImFont* font = window.Fonts().Get(false, false, px);
        list.AddText(font, 32, {F::TEXT_RECT.x0, F::TEXT_RECT.y0}, IM_COL32(20, 20, 20, 255),
                     "Il cavaliere entra nella sala.");
        list.AddRectFilled({F::BUTTON_RECT.x0, F::BUTTON_RECT.y0},
                           {F::BUTTON_RECT.x1, F::BUTTON_RECT.y1}, Rgb(F::BUTTON));
    }
    Window& window;
};

}  // namespace

int RunFixtureWindow(const WindowOptions& options) {
    Window window(options);
    FixtureClient client(window);
    return window.Run(client);
}

}  // namespace bivio
