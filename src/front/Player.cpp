/*
 * Decides whether a run is played in the window or as text, and starts it. `RunPlayer` fixes the
 * random seed first, then tries the window, and falls through to `RunTextPlayer` if none can be
 * opened. That connects a commands file or standard input to a `TextPlayer` and returns its
 * status.
 */
#include "front/Player.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "front/WindowModule.h"
#include "front/text/TextPlayer.h"

namespace bivio {

namespace {

// The terminal's width, asked anew for each screen (the window may be resized); 80 columns
// when the output is not a terminal, so that a transcript does not depend on where it ran.
int OutputColumns() {
    constexpr int FALLBACK = 80;
    if (!isatty(STDOUT_FILENO)) return FALLBACK;
    winsize size{};
    // The call can succeed and still report 0 columns, so COLUMNS is asked next; text that is no
    // number reads as 0 and is passed over.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    if (const char* columns = std::getenv("COLUMNS")) {
        int n = std::atoi(columns);
        if (n > 0) return n;
    }
    return FALLBACK;
}

}  // namespace

int RunTextPlayer(Engine& engine, Application& app, const PlayerOptions& options, bool beforeShot) {
    // Declared out here because `text.commands` points to it until the player has finished.
    std::ifstream file;
    TextPlayerOptions text;
    text.out = &std::cout;
    // NO_COLOR counts when it is set at all, even to nothing.
    text.ansi = isatty(STDOUT_FILENO) && !std::getenv("NO_COLOR");
    text.quitAtEnd = !beforeShot;
    text.width = OutputColumns;
    if (!options.commandsFile.empty()) {
        file.open(options.commandsFile);
        if (!file) {
            std::cerr << "Cannot read the commands file " << options.commandsFile << "\n";
            return 2;
        }
        text.commands = &file;
    } else {
        text.commands = &std::cin;
        text.interactive = isatty(STDIN_FILENO);
        text.inputFd = STDIN_FILENO;
    }
    TextPlayer player(engine, app, text);
    return player.Run();
}

int RunPlayer(Engine& engine, Application& app, const PlayerOptions& options) {
    if (options.seed) Random::InitState(*options.seed);
    const bool shot = !options.window.screenshot.empty();
    // Asking for text skips the display check, which may load the window module.
    const bool text = options.text || (!WindowModule::DisplayAvailable() && !shot);
    if (!text) {
        const WindowModuleApi* window = WindowModule::Get();
        if (window) {
            int status = window->run(engine, app, options);
            // A negative status means that no window opened, and the run goes on in text mode.
            if (status >= 0) return status;
        } else if (shot) {
            std::cerr << "No window can be opened for the screenshot\n";
            return 1;
        }
    }
    return RunTextPlayer(engine, app, options);
}

}  // namespace bivio
