/*
 * Opens an SDL window with an ImGui context and runs the frame loop for a client, either live or
 * for a fixed number of frames that ends in a PNG. The constructor builds window, renderer, ImGui
 * and fonts in that order, and the destructor takes them down with the dependent parts first. Each
 * turn of Run handles events, brings the font atlas up to date, lets the client advance and draw,
 * and then renders ImGui's lists. The pixel scale, measured anew each frame, ties window units to
 * real pixels.
 */
#include "front/window/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/Log.h"
#include "front/window/FontLibrary.h"
#include "front/window/SdlDrawRenderer.h"

namespace bivio {

namespace {

constexpr float OVERLAY_FONT_PIXELS = 13;
// Screenshot runs advance by this fixed step, so the machine's speed does not change the picture.
constexpr float SCREENSHOT_STEP = 1.0f / 60.0f;

}  // namespace

// Looks only for a non-empty variable and does not try to connect, so opening the window can still
// fail.
bool Window::DisplayAvailable() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

Window::Window(WindowOptions o) : options(std::move(o)) {
    bool shooting = !options.screenshot.empty();
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Screenshots draw in software into the window's own surface, so the same screen gives
    // the same pixels everywhere. They show what the live window shows all the same: the
    // drawer puts text and pictures on whole pixels, which every renderer draws alike.
    if (shooting) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0)
        throw WindowError(std::string("Cannot open a window: ") + SDL_GetError());
    int w = std::max(1, options.width), h = std::max(1, options.height);
    SDL_Rect usable;
    if (!shooting && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 &&
        (h > usable.h || w > usable.w)) {
        // Keep the portrait shape on a screen too small for the default size.
        double k = std::min(double(usable.w) / w, double(usable.h) / h);
        // Both sides take the smaller ratio: 600x1000 on a usable area of 1920x800 gives k = 0.8
        // and a window of 480x800.
        w = std::max(1, int(w * k));
        h = std::max(1, int(h * k));
    }
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        // The message is copied before SDL_Quit can clear it. Cleaning up by hand is needed
        // because a constructor that throws never reaches its destructor.
        std::string error = SDL_GetError();
        SDL_Quit();
        throw WindowError("Cannot open a window: " + error);
    }
    if (!shooting)
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Serves screenshots, and live windows whose accelerated renderer could not be created.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        throw WindowError("Cannot draw in the window: " + error);
    }

    IMGUI_CHECKVERSION();
    imgui = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the overlay keeps no state between runs
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    drawer = std::make_unique<SdlDrawRenderer>(renderer);
    fonts = std::make_unique<FontLibrary>();
    UpdateScale();
}

Window::~Window() {
    // The drawer's textures belong to the renderer, so it goes before the renderer does. The ImGui
    // backend likewise shuts down while its context still exists.
    drawer.reset();
    if (imgui) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(imgui);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

void Window::UpdateScale() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    // 1600 pixels across a window 800 units wide give 2. A zero size, as a minimised window may
    // report, falls back to 1.
    pixelScale = ww > 0 && pw > 0 ? float(pw) / float(ww) : 1.0f;
}

int Window::Run(WindowClient& client) {
    bool shooting = !options.screenshot.empty();
    int framesLeft = std::max(1, options.frames);
    SDL_DisplayMode mode{};
    int refresh =
        SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    int extraFrames = 0;
    bool open = true;
    while (open && client.Running()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            ImGui_ImplSDL2_ProcessEvent(&e);
            if (e.type == SDL_QUIT) {
                // The client can refuse to quit, and the loop then goes on.
                if (client.QuitRequested()) open = false;
            } else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                       (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                client.Back();
            }
        }
        // An event may have ended the client, so no further frame is drawn for it.
        if (!open || !client.Running()) break;

        UpdateScale();
        ImGuiIO& io = ImGui::GetIO();
        // The atlas may change only between ImGui frames, so this comes before NewFrame.
        if (fonts->NeedsRebuild() || atlasScale != pixelScale) {
            fonts->Rebuild(*io.Fonts, OVERLAY_FONT_PIXELS * pixelScale);
            drawer->UploadFontAtlas(*io.Fonts);
            // The overlay font is baked larger and drawn smaller: at scale 2 it has 26 pixels and
            // still measures 13 window units.
            io.FontGlobalScale = 1.0f / pixelScale;
            atlasScale = pixelScale;
        }

        ImGui_ImplSDL2_NewFrame();
        // Set after the backend's NewFrame, which writes a scale of its own, and before ImGui's.
        io.DisplayFramebufferScale = ImVec2(pixelScale, pixelScale);
        ImGui::NewFrame();

        Uint64 now = SDL_GetPerformanceCounter();
        float dt = shooting ? SCREENSHOT_STEP : float(double(now - last) / double(frequency));
        last = now;
        client.Frame(dt);
        // The background list lies beneath all ImGui windows, so the overlay covers the client's
        // drawing.
        client.Draw(*ImGui::GetBackgroundDrawList(), io.DisplaySize.x, io.DisplaySize.y);
        client.DrawOverlay();
        ImGui::Render();

        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        drawer->Render(*ImGui::GetDrawData());

        // A frame that asked for font sizes not baked yet drew with stand-ins: the picture is
        // taken of a later one.
        if (shooting && fonts->NeedsRebuild() && framesLeft == 1 && extraFrames++ < 3) {
            SDL_RenderPresent(renderer);
            continue;
        }
        if (shooting && --framesLeft == 0) {
            // The pixels are read before presenting, as the back buffer's content is undefined
            // afterwards.
            bool ok = WriteScreenshot(options.screenshot);
            SDL_RenderPresent(renderer);
            return ok ? 0 : 1;
        }
        SDL_RenderPresent(renderer);
        if (!shooting) {
            // Vsync paces the loop where the driver has it; elsewhere wait out the frame.
            double spent = double(SDL_GetPerformanceCounter() - now) / double(frequency);
            double budget = 1.0 / refresh;
            // With 60 Hz the budget is 16.7 ms; after 10 ms of work this waits 6 ms, the fraction
            // being cut off.
            if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000.0));
        }
    }
    return 0;
}

bool Window::WriteScreenshot(const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // Four bytes a pixel with no padding, matching the row length of w * 4 given to both calls
    // below.
    std::vector<unsigned char> pixels(std::size_t(w) * h * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) !=
        0) {
        Log::Report(fmt::format("Cannot read the window's pixels: {}", SDL_GetError()));
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
        Log::Report(fmt::format("Cannot write the screenshot {}", path));
        return false;
    }
    return true;
}

}  // namespace bivio
