/*
 * Runs the game in a window or as text and returns an exit status. RunPlayer seeds the random
 * generator, prefers the window module and falls back to RunTextPlayer, which connects the player
 * to a commands file or to stdin.
 */
#include "platform/Player.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/TextPlayer.h"
#include "platform/WindowModule.h"

namespace bivio {

int RunTextPlayer(Engine& engine, Application& app, const PlayerOptions& options, bool beforeShot) {
    // Declared before the player, which reads it through a pointer, so it outlives the run.
    std::ifstream file;
    TextPlayerOptions text;
    text.out = &std::cout;
    // NO_COLOR counts as soon as it exists, even with an empty value.
    text.ansi = isatty(STDOUT_FILENO) && !std::getenv("NO_COLOR");
    text.quitAtEnd = !beforeShot;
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
    // A screenshot request still tries the window module without a display, unless text was asked
    // for.
    const bool text = options.text || (!WindowModule::DisplayAvailable() && !shot);
    if (!text) {
        const WindowModuleApi* window = WindowModule::Get();
        if (window) {
            int status = window->run(engine, app, options);
            // A negative status means the window did not run the game, and control falls through
            // to the text player.
            if (status >= 0) return status;
        } else if (shot) {
            std::cerr << "No window can be opened for the screenshot\n";
            return 1;
        }
    }
    return RunTextPlayer(engine, app, options);
}

}  // namespace bivio
