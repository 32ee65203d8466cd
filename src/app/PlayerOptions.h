// The options every command that shows screens takes: --text, --commands FILE, --seed N,
// --screenshot FILE, --frames N, --window-size WxH and --verbose.
#pragma once

#include <CLI/CLI.hpp>

#include "front/Player.h"

namespace bivio {

void AddPlayerOptions(CLI::App& command, PlayerOptions& options);
// Sends the log to its file (see LogFilePath), and to stderr too with --verbose: the terminal
// and the window's stderr keep only what the reader must see.
void StartPlayerLog(const PlayerOptions& options);

}  // namespace bivio
