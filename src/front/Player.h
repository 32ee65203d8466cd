// Runs an engine's tree for a person or a test: in the window, or in text mode when asked
// (`text`) or when no display can be opened. `bivio play` builds the screens, then calls this.
// The window itself is the window module's (WindowModule): a run in text mode never loads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Math.h"

namespace bivio {

class Application;
class Engine;

struct WindowOptions {
    int width = 540;  // logical size; portrait by default
    int height = 960;
    std::string title = "bivio";
    // When set: render `frames` frames with steps of 1/60 s, write the last one as a PNG to
    // this file and end the run.
    std::string screenshot;
    int frames = 1;
};

struct RendererOptions {
    Vec2 referenceSize{1080, 1920};
    // The folder of the pictures that rich text shows inline by name.
    std::string spriteFolder = "Book/Sprites";
    // The window beside the screen's column, when the window is wider than the column.
    Color backdrop = Color::FromRgba8(18, 26, 33);
};

struct PlayerOptions {
    bool text = false;
    // Text mode reads its commands from this file (deterministic); without one it reads
    // standard input, deterministically too unless that is a terminal.
    std::string commandsFile;
    // Fixes every random draw of the run.
    std::optional<std::uint64_t> seed;
    // The log goes to stderr as well as to its file.
    bool verbose = false;
    WindowOptions window;
    RendererOptions renderer;
};

// Returns the exit status: 0, 1 when the run failed, 2 when the command file cannot be read.
int RunPlayer(Engine& engine, Application& app, const PlayerOptions& options);

// Plays in text mode. `beforeShot`: the commands lead up to a screenshot, and the app is left
// running on the screen they reach.
int RunTextPlayer(Engine& engine, Application& app, const PlayerOptions& options,
                  bool beforeShot = false);

}  // namespace bivio
