// The libraries only a played book needs beyond the engine (the window with its drawing and
// fonts: SDL2, Dear ImGui, fontconfig; sound: SDL2_mixer; the web: libcurl) are a module of
// their own, loaded the first time a window, real sound or a web request is wanted, so that the
// commands that need none of them (`check`, `dump`, `--version`) start without the dozens of
// libraries that stack brings (see RuntimeModule). A program that links the window in (the
// tests' window programs) hands its own in with `Use`.
#pragma once

#include <memory>

namespace bivio {

class Application;
class AudioOutput;
class Engine;
class WebClient;
struct PlayerOptions;

// What the module offers; its entry point `bivio_window_module` gives it.
struct WindowModuleApi {
    // Changes whenever the layout below changes: a module of another build is refused.
    int version;
    bool (*displayAvailable)();
    std::shared_ptr<AudioOutput> (*makeAudio)();
    // Plays in the window: the exit status, or -1 when no window could be opened (the caller
    // then plays in text mode).
    int (*run)(Engine& engine, Application& app, const PlayerOptions& options);
    std::shared_ptr<WebClient> (*makeWebClient)();
};

inline constexpr int WINDOW_MODULE_VERSION = 1;

namespace WindowModule {

// The module, loaded on the first call; none (with one warning logged) when it cannot be found
// or loaded.
const WindowModuleApi* Get();
// Uses `api` instead of loading the module.
void Use(const WindowModuleApi* api);
// A display to open a window on (false without the module).
bool DisplayAvailable();
// The real sound output, or a silent recording one without the module.
std::shared_ptr<AudioOutput> MakeAudio();
// A web client that loads the module with its first request (every request fails without it).
std::shared_ptr<WebClient> MakeWebClient();

}  // namespace WindowModule

}  // namespace bivio

// The module's entry point (also linked into programs that carry the window themselves).
extern "C" const bivio::WindowModuleApi* bivio_window_module();
