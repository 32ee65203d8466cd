#include "app/PlayerOptions.h"

#include <string>

#include "app/Preferences.h"
#include "platform/Log.h"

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
    command.add_flag(
        "--verbose", options.verbose,
        std::string("Write the log to stderr too; it is always written to ") + LOG_FILE_HELP);
}

void StartPlayerLog(const PlayerOptions& options) {
    Log::ToFile(LogFilePath(), options.verbose);
}

}  // namespace bivio
