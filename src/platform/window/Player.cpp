#include "platform/window/Player.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/TextPlayer.h"
#include "platform/window/SdlClipboard.h"

namespace bivio {

namespace {

// SDL's clipboard while the window is open; none once it is closed.
struct WindowClipboard {
    WindowClipboard() { Clipboard::Install(std::make_shared<SdlClipboard>()); }
    ~WindowClipboard() { Clipboard::Install(nullptr); }
};

// Plays the commands in text mode. `beforeShot`: the commands lead up to a screenshot, the
// app is left running on the screen they reach.
int RunText(Engine& engine, Application& app, const PlayerOptions& options,
            bool beforeShot = false) {
    std::ifstream file;
    TextPlayerOptions text;
    text.out = &std::cout;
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

}  // namespace

int RunPlayer(Engine& engine, Application& app, const PlayerOptions& options) {
    if (options.seed) Random::InitState(*options.seed);
    bool text = options.text || (!Window::DisplayAvailable() && options.window.screenshot.empty());
    if (!text) {
        try {
            Window window(options.window);
            WindowClipboard clipboard;
            // A screenshot of a later screen: the commands take the app there first.
            if (!options.window.screenshot.empty() && !options.commandsFile.empty()) {
                if (int status = RunText(engine, app, options, true); status != 0) return status;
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
        }
    }
    return RunText(engine, app, options);
}

}  // namespace bivio
