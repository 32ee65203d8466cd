// Runs an engine's tree for a person or a test: in the window, or in text mode when asked
// (`text`) or when no display can be opened. `bivio play` builds the screens, then calls this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/window/Window.h"
#include "platform/window/WindowRenderer.h"

namespace bivio {

class Application;
class Engine;

struct PlayerOptions {
    bool text = false;
    // Text mode reads its commands from this file (deterministic); without one it reads
    // standard input, deterministically too unless that is a terminal.
    std::string commandsFile;
    // Fixes every random draw of the run.
    std::optional<std::uint64_t> seed;
    WindowOptions window;
    RendererOptions renderer;
};

// Returns the exit status: 0, 1 when the run failed, 2 when the command file cannot be read.
int RunPlayer(Engine& engine, Application& app, const PlayerOptions& options);

}  // namespace bivio
