// The window, its sound and its drawing (SDL2, SDL2_mixer, Dear ImGui, the fonts) are a module
// of their own, loaded the first time a window or real sound is wanted, so that the commands
// that need neither (`check`, `dump`, `--version`, text-mode play) start without the dozens of
// libraries that stack brings. The program looks for it beside itself (a build folder) or in
// its installed library folder; BIVIO_WINDOW_MODULE names another file. A program that links
// the window in (the tests' window programs) hands its own in with `Use`.
#pragma once

#include <memory>

namespace bivio {

class Application;
class AudioOutput;
class Engine;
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

}  // namespace WindowModule

}  // namespace bivio

// The module's entry point (also linked into programs that carry the window themselves).
extern "C" const bivio::WindowModuleApi* bivio_window_module();
