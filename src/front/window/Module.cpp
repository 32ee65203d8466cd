// The window module's entry point: what the program loads to open a window and play sound.
#include <iostream>

#include "base/Log.h"
#include "engine/Application.h"
#include "front/Player.h"
#include "front/WindowModule.h"
#include "front/window/CurlWebClient.h"
#include "front/window/MixerAudio.h"
#include "front/window/SdlClipboard.h"
#include "front/window/Window.h"
#include "front/window/WindowRenderer.h"
#include "services/Clipboard.h"

namespace bivio {

namespace {

// SDL's clipboard while the window is open; none once it is closed.
struct WindowClipboard {
    WindowClipboard() { Clipboard::Install(std::make_shared<SdlClipboard>()); }
    ~WindowClipboard() { Clipboard::Install(nullptr); }
};

int Run(Engine& engine, Application& app, const PlayerOptions& options) {
    try {
        Window window(options.window);
        WindowClipboard clipboard;
        // A screenshot of a later screen: the commands take the app there first.
        if (!options.window.screenshot.empty() && !options.commandsFile.empty()) {
            if (int status = RunTextPlayer(engine, app, options, true); status != 0) return status;
            if (app.IsQuitting()) {
                std::cerr << "The app quit before the screenshot\n";
                return 1;
            }
        }
        WindowRenderer renderer(engine, app, window, options.renderer);
        int status = window.Run(renderer);
        app.Quit();
        return status;
    } catch (const WindowError& e) {
        if (!options.window.screenshot.empty()) {
            std::cerr << e.what() << "\n";
            return 1;
        }
        Log::Warning("{}; playing in text mode", e.what());
        return -1;
    }
}

const WindowModuleApi api{
    WINDOW_MODULE_VERSION,
    &Window::DisplayAvailable,
    [] { return std::shared_ptr<AudioOutput>(std::make_shared<MixerAudio>()); },
    &Run,
    [] { return std::shared_ptr<WebClient>(std::make_shared<CurlWebClient>()); },
};

}  // namespace

}  // namespace bivio

extern "C" __attribute__((visibility("default"))) const bivio::WindowModuleApi*
bivio_window_module() {
    return &bivio::api;
}
