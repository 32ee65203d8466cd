/*
 * Ties the options of the commands that show screens to the fields of a PlayerOptions owned by the
 * caller, and starts the run's log from them. CLI11 writes through the references it is given
 * here, so that object must outlive the parsing. StartPlayerLog belongs after the parsing, once
 * --verbose and --prefs are known.
 */
#include "app/PlayerOptions.h"

#include <cstdio>
#include <string>

#include "app/Preferences.h"
#include "base/Log.h"

namespace bivio {

void AddPlayerOptions(CLI::App& command, PlayerOptions& options) {
    command.add_flag("--text", options.text,
                     "Play in the terminal (also when there is no display)");
    command.add_option("--commands", options.commandsFile,
                       "Text mode: read the commands from FILE, one a line (deterministic); with "
                       "--screenshot, play them before the frames of the screenshot");
    command.add_option("--seed", options.seed, "Fix every random draw of the run");
    command.add_option("--screenshot", options.window.screenshot,
                       "Render --frames frames, write the last one to FILE (PNG) and exit");
    command.add_option("--frames", options.window.frames, "Frames before the screenshot")
        ->check(CLI::PositiveNumber);
    command
        .add_option_function<std::string>(
            "--window-size",
            [&options](const std::string& size) {
                int w = 0, h = 0;
                char x = 0, rest = 0;
                // Exactly three conversions must succeed: "1280x720" gives 3, "1280" gives 1, and
                // "1280x720p" gives 4 because `rest` catches the trailing letter. Each side must
                // lie in 1 to 16384, and the options stay unchanged until the whole text has
                // passed.
                if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' ||
                    w < 1 || h < 1 || w > 16384 || h > 16384)
                    throw CLI::ValidationError("--window-size",
                                               "expected WIDTHxHEIGHT, e.g. 1280x720");
                options.window.width = w;
                options.window.height = h;
            },
            "The window's size in WIDTHxHEIGHT logical pixels (540x960 by default)")
        ->type_name("WxH");
    command.add_flag(
        "--verbose", options.verbose,
        std::string("Write the log to stderr too; it is always written to ") + LOG_FILE_HELP);
}

void StartPlayerLog(const PlayerOptions& options) {
    Log::ToFile(LogFilePath(), options.verbose);
}

}  // namespace bivio
