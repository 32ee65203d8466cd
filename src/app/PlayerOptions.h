// The options every command that shows screens takes: --text, --commands FILE, --seed N,
// --screenshot FILE, --frames N and --window-size WxH.
#pragma once

#include <CLI/CLI.hpp>

#include "platform/Player.h"

namespace bivio {

void AddPlayerOptions(CLI::App& command, PlayerOptions& options);

}  // namespace bivio
